/*
 * Gives a command a pair of streams to talk with the owner and passes its exit status back. On
 * Windows a stream buffer over two handles does the work: output is collected until a flush or a
 * read, and input is fetched a block at a time. The standard handles are used when both are
 * usable; otherwise a console is opened, used and freed here. Elsewhere the standard streams are
 * handed over directly.
 */
#include "owner_console.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>

#include <streambuf>
#include <string>

#include "files/windows_text.h"
#endif

namespace zumi {

#ifdef _WIN32

namespace {

// Text to and from one pair of Windows handles: a console's (UTF-16 on the Windows side,
// UTF-8 here) or plain bytes (a pipe or a file, UTF-8 as they are).
class HandleStream : public std::streambuf {
public:
    // No buffer areas are set up, so output goes through overflow and xsputn, and the first read
    // goes to underflow.
    HandleStream(HANDLE in, HANDLE out, bool console) : in_(in), out_(out), console_(console) {}
    // Writes out what was not flushed yet. The handles are not closed here; they stay with the
    // code that supplied them.
    ~HandleStream() override { sync(); }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    // Takes everything and reports success; a failed write shows only at the next sync.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        if (pending_.empty()) return 0;
        bool written = true;
        if (console_) {
            // Converting the collected text in one go keeps the bytes of a character together: "ñ"
            // is C3 B1, and either byte alone would turn into U+FFFD.
            const std::wstring wide = files::widen(pending_);
            DWORD done = 0;
            written = WriteConsoleW(out_, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr) != 0;
        } else {
            std::string_view rest = pending_;
            while (written && !rest.empty()) {
                DWORD done = 0;
                // WriteFile may take fewer bytes than offered: 4 of 10 leaves 6 for the next
                // round. Zero bytes written counts as a failure, or the loop might never end.
                written = WriteFile(out_, rest.data(), static_cast<DWORD>(rest.size()), &done, nullptr) != 0 && done > 0;
                rest.remove_prefix(written ? done : rest.size());
            }
        }
        // Cleared after a failure too, so the same text is not sent again by the next sync.
        pending_.clear();
        return written ? 0 : -1;
    }
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        sync();  // the question shows before its answer is awaited
        input_.clear();
        if (console_) {
            wchar_t buffer[256];
            DWORD got = 0;
            if (!ReadConsoleW(in_, buffer, 256, &got, nullptr) || got == 0) return traits_type::eof();
            // Text that cannot be narrowed becomes empty, which the check below reports as end of
            // input.
            input_ = files::narrow(std::wstring_view(buffer, got)).value_or(std::string());
        } else {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(in_, buffer, sizeof buffer, &got, nullptr) || got == 0) return traits_type::eof();
            input_.assign(buffer, got);
        }
        if (input_.empty()) return traits_type::eof();
        // The read pointers point into input_, so it must not change until they are used up and
        // underflow runs again.
        setg(input_.data(), input_.data(), input_.data() + input_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    HANDLE in_;
    HANDLE out_;
    bool console_;
    std::string pending_;
    std::string input_;
};

// A windowed program may have no standard handles at all: null, invalid and unknown types all
// count as not given.
bool given(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN; }

// GetConsoleMode succeeds only on a console handle, so a pipe or a file answers false; the mode
// itself is not used.
bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Both streams share one buffer, which lets a read flush the question before it. The buffer is
// destroyed on return, so its last text is written while the caller's handles are still open.
int talkOn(HANDLE in, HANDLE out, bool console, const OwnerTalk& talk) {
    HandleStream stream(in, out, console);
    std::istream input(&stream);
    std::ostream output(&stream);
    return talk(input, output);
}

}  // namespace

int talkWithOwner(const OwnerTalk& talk) {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // With only one side redirected, both sides are treated as plain bytes.
    if (given(in) && given(out)) return talkOn(in, out, isConsole(out) && isConsole(in), talk);

    // Started from a shortcut or Run: a console window of its own, kept open until read.
    if (!AllocConsole()) return 1;
    SetConsoleTitleW(L"ZUMI");
    // CONIN$ and CONOUT$ name the console just allocated, whatever the standard handles hold.
    const HANDLE consoleIn = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE consoleOut = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
    int status = 1;
    if (consoleIn != INVALID_HANDLE_VALUE && consoleOut != INVALID_HANDLE_VALUE) {
        status = talkOn(consoleIn, consoleOut, true, [&talk](std::istream& input, std::ostream& output) {
            // The status is kept before waiting, so neither Enter nor a closed input changes it.
            const int said = talk(input, output);
            output << "\nPulsa Enter para cerrar esta ventana." << std::flush;
            std::string rest;
            std::getline(input, rest);
            return said;
        });
    }
    // Checked one by one, since one may have opened while the other failed.
    if (consoleIn != INVALID_HANDLE_VALUE) CloseHandle(consoleIn);
    if (consoleOut != INVALID_HANDLE_VALUE) CloseHandle(consoleOut);
    FreeConsole();
    return status;
}

#else

int talkWithOwner(const OwnerTalk& talk) { return talk(std::cin, std::cout); }

#endif

}  // namespace zumi
