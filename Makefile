# make run   installs what is missing, builds, and opens the program
# make test  installs what is missing, builds, and runs every test
# make check builds and runs the quick ones: the host's and the page's unit tests and the layers
# make bench prints the benchmarks' figures
# make faults runs the fault campaigns with their long counts and prints a table
# make windows cross-builds zumi.exe, its tests and dist/windows/ZUMI-Vozivorero-setup.exe
# make screens pictures every screen and print in build/screens/ (DOCS=1 also refreshes docs/)
BUILD ?= build
JOBS ?= $(shell nproc)
WINDOWS_BUILD ?= build-windows

.PHONY: run test check bench faults screens build windows deps clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zumi

# The Windows edition is built from the page that the Linux build bundles.
windows: build
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test: build windows
	@cmake -S . -B $(BUILD) -DZUMI_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) >/dev/null
	cd $(BUILD) && ctest --output-on-failure

# For working on one part: no Windows build, no program started.
check: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure -E '^(e2e|e2e_browser|windows_.*)$$'

bench: build
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node bench/pin_unlock.mjs
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node bench/records.mjs
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node bench/whole.mjs
	ZUMI_BUILD_DIR=$(BUILD) node bench/restore_points.mjs

faults: build
	ZUMI_BUILD_DIR=$(BUILD) node faults/run.mjs

screens: build
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node tools/screens/run.mjs $(if $(DOCS),--docs)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) page/dist dist
