#pragma once

// Answers the system's own open or save dialog of this process from a thread
// of its own, as a user would: the file name typed into the dialog's name
// field, then "OK". The thread does not depend on which message loop runs
// the dialog.

#include <windows.h>

#include <QString>

#include <atomic>
#include <string>
#include <chrono>
#include <thread>

class SystemFileDialogAnswer {
public:
    explicit SystemFileDialogAnswer(const QString &path) : path_(path.toStdWString())
    {
        thread_ = std::thread([this] { run(); });
    }
    ~SystemFileDialogAnswer() { thread_.join(); }
    SystemFileDialogAnswer(const SystemFileDialogAnswer &) = delete;
    SystemFileDialogAnswer &operator=(const SystemFileDialogAnswer &) = delete;

    bool answered() const { return answered_; }

private:
    static HWND findDialog()
    {
        struct Search {
            DWORD process;
            HWND found;
        } search{GetCurrentProcessId(), nullptr};
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto *s = reinterpret_cast<Search *>(parameter);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t className[64] = {};
                GetClassNameW(window, className, 64);
                if (process == s->process && IsWindowVisible(window) && std::wstring(className) == L"#32770") {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The name field is the dialog's first visible edit box.
    static HWND findNameField(HWND dialog)
    {
        HWND found = nullptr;
        EnumChildWindows(
            dialog,
            [](HWND window, LPARAM parameter) -> BOOL {
                wchar_t className[32] = {};
                GetClassNameW(window, className, 32);
                if (std::wstring(className) == L"Edit" && IsWindowVisible(window)) {
                    *reinterpret_cast<HWND *>(parameter) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    void run()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            HWND dialog = findDialog();
            HWND field = dialog ? findNameField(dialog) : nullptr;
            if (!field)
                continue;
            // Let the dialog finish filling its fields before typing over them.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path_.c_str()));
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            answered_ = true;
            return;
        }
    }

    std::wstring path_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};
