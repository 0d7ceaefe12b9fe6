# make run   installs what is missing, builds, and opens the program
# make test  installs what is missing, builds, and runs every test
# make bench prints the benchmarks' figures
# make faults runs the fault campaigns with their long counts and prints a table
# make screens pictures every screen and print in build/screens/ (DOCS=1 also refreshes docs/)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench faults screens build deps clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zumi

test: build
	cd $(BUILD) && ctest --output-on-failure

bench: build
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node bench/pin_unlock.mjs
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node bench/records.mjs
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node bench/whole.mjs

faults: build
	ZUMI_BUILD_DIR=$(BUILD) node faults/run.mjs

screens: build
	ZUMI_BUILD_DIR=$(BUILD) xvfb-run -a -s "-screen 0 1600x1000x24" node tools/screens/run.mjs $(if $(DOCS),--docs)

clean:
	rm -rf $(BUILD) page/dist
