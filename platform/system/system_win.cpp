// Folders, files, the console and child processes on Windows. Every text
// and path crosses into Windows as UTF-16; the program's own texts are UTF-8.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <aclapi.h>
#include <bcrypt.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "platform/system/system.h"

namespace fs = std::filesystem;

namespace sys {

namespace {

// MB_ERR_INVALID_CHARS makes the conversion return 0 on any malformed sequence, so a count above
// zero means the bytes are UTF-8. The empty text is treated as valid because a zero-length
// conversion also returns 0.
bool validUtf8(std::string_view text) {
    return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                               nullptr, 0) > 0;
}

// UTF-8 to UTF-16; a text that is not UTF-8 is taken as the ANSI code page's.
std::wstring widen(std::string_view text) {
    // Two passes: the first call with no buffer returns the UTF-16 length, and the second fills a
    // string of exactly that size. A lone byte 0xE9 is not valid UTF-8, so it is read in the ANSI
    // code page instead.
    if (text.empty()) return {};
    const UINT page = validUtf8(text) ? CP_UTF8 : CP_ACP;
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(page, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// Always produces UTF-8, and sizes the result the same way as widen: a length query first, then
// the conversion into that exact buffer.
std::string narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

// The program keeps paths as UTF-8 texts, and the compiler's library makes a
// path of a narrow text one character per byte: such a path is read back as
// the UTF-8 it was. A path made of wide text stays as it is.
std::wstring widePath(const fs::path& path) {
    // Example: "café" made from a narrow text gives the native characters 0x63 0x61 0x66 0xC3
    // 0xA9. None is above 0xFF and some are 0x80 or above, so they are packed back into bytes.
    // Those bytes are valid UTF-8 and widen to 'c' 'a' 'f' 0xE9.
    const std::wstring& native = path.native();
    bool bytes = true, high = false;
    for (const wchar_t c : native) {
        if (c > 0xFF) bytes = false;
        if (c >= 0x80) high = true;
    }
    // A character above 0xFF cannot have come from a byte, so the path was built from wide text. A
    // path with nothing at 0x80 or above reads the same either way.
    if (!bytes || !high) return native;
    const std::string raw(native.begin(), native.end());
    return validUtf8(raw) ? widen(raw) : native;
}

// A path handed back to the program: its UTF-8 text.
fs::path programPath(std::wstring_view wide) { return fs::path(narrow(wide)); }

// FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate `text`, which is why LocalFree follows.
// Language 0 lets the system choose the language. A code with no message text becomes "error N".
std::string systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD size =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = size ? narrow(std::wstring_view(text, size)) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    // Strips the trailing line end and full stop so the message fits inside a longer sentence:
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    return message;
}

// The first call returns the size including the terminator, or 0 when the variable is absent. The
// second call returns the length without the terminator, and the resize drops it. A variable that
// is set but empty gets size 1 and comes back as an empty string, not nullopt.
std::optional<std::wstring> variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

// A handle closed with its owner.
class Handle {
public:
    Handle() = default;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE and most other calls report it as null.
    // Mapping both to null lets one bool test cover either convention.
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // Takes the other handle's value before closing its own, and leaves the source empty so that
    // only one owner ever closes it.
    Handle& operator=(Handle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Gives up ownership without closing; the caller then closes the handle, or keeps it, as in
    // OwnFile::open and FileLock::open.
    HANDLE release() { return std::exchange(handle_, nullptr); }
    void reset(HANDLE handle = nullptr) {
        if (handle_) CloseHandle(handle_);
        handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    }

private:
    HANDLE handle_ = nullptr;
};

// The user we run as, and the owner our new objects get (the Administrators
// group for an elevated administrator).
struct Identity {
    // Each is a raw SID copied into its own bytes. Both stay empty when the token cannot be read;
    // then `ours` always answers false and PrivateAccess is never ready.
    std::vector<unsigned char> user, owner;
};

const Identity& identity() {
    // Worked out once, on the first call, and kept for the life of the process through a
    // function-local static.
    static const Identity self = [] {
        Identity id;
        HANDLE raw = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return id;
        const Handle token(raw);
        auto query = [&](TOKEN_INFORMATION_CLASS kind, std::vector<unsigned char>& sid) {
            DWORD size = 0;
            // This first call only learns the size the information needs. Its failure is expected,
            // and the size stays 0 only when the query cannot work at all.
            GetTokenInformation(token.get(), kind, nullptr, 0, &size);
            std::vector<unsigned char> buffer(size);
            if (!size || !GetTokenInformation(token.get(), kind, buffer.data(), size, &size)) return;
            PSID found = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                           : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
            const auto* bytes = static_cast<const unsigned char*>(found);
            // The SID in `buffer` points inside that buffer, which is freed when the lambda
            // returns, so its bytes are copied out here.
            sid.assign(bytes, bytes + GetLengthSid(found));
        };
        query(TokenUser, id.user);
        query(TokenOwner, id.owner);
        return id;
    }();
    return self;
}

// True when `owner` equals either our user or our token's default owner. A null owner, or an
// identity that could not be read, matches nothing.
bool ours(PSID owner) {
    const Identity& id = identity();
    for (const std::vector<unsigned char>* sid : {&id.user, &id.owner})
        if (!sid->empty() && owner && EqualSid(owner, const_cast<unsigned char*>(sid->data()))) return true;
    return false;
}

// An access list that lets our user alone in (the mode 0600 or 0700 of
// Linux), protected from what the folder above would pass on. Folders pass
// it on to what is made in them.
class PrivateAccess {
public:
    // The ACL holds exactly one ACE granting our user FILE_ALL_ACCESS. Its size is the ACL header
    // plus one ACE plus the SID. A folder's ACE carries object and container inheritance so that
    // files and subfolders made inside it get the same rule.
    explicit PrivateAccess(bool folder, bool inheritable = false) {
        const std::vector<unsigned char>& user = identity().user;
        if (user.empty()) return;
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + user.size());
        auto* acl = reinterpret_cast<ACL*>(acl_.data());
        PSID sid = const_cast<unsigned char*>(user.data());
        if (!InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) ||
            !AddAccessAllowedAceEx(acl, ACL_REVISION, folder ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0,
                                   FILE_ALL_ACCESS, sid) ||
            !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
            !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
            // Any failed step leaves the object not ready. Callers then pass null attributes and
            // the object gets the system's default security instead of failing.
            acl_.clear();
            return;
        }
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = &descriptor_;
        attributes_.bInheritHandle = inheritable;
    }
    // `attributes_` points at `descriptor_`, and the descriptor points into `acl_`. A copy would
    // point back into the original, so copying is deleted, and the object must outlive every call
    // that uses its attributes.
    PrivateAccess(const PrivateAccess&) = delete;
    PrivateAccess& operator=(const PrivateAccess&) = delete;
    bool ready() const { return !acl_.empty(); }
    SECURITY_ATTRIBUTES* attributes() { return ready() ? &attributes_ : nullptr; }
    ACL* acl() { return ready() ? reinterpret_cast<ACL*>(acl_.data()) : nullptr; }

private:
    std::vector<unsigned char> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

// Makes the file behind `file` private when it is ours (an older file that
// others may read).
void makePrivate(HANDLE file) {
    // `owner` points into `descriptor`, so it is used before the single LocalFree at the end.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return;
    // Files that belong to someone else keep their access list: only an owner we recognise has its
    // list replaced with ours.
    if (ours(owner)) {
        PrivateAccess access(false);
        if (access.ready())
            SetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, access.acl(), nullptr);
    }
    LocalFree(descriptor);
}

}  // namespace

std::optional<std::string> makePrivateFolders(const fs::path& folder) {
    // Walks up from the requested folder, collecting every level that does not exist yet, and then
    // creates them top-down. Only the newly made folders get the private list; folders that
    // already exist keep theirs.
    const std::wstring wide = widePath(folder);
    std::vector<std::wstring> missing;
    for (std::wstring at = wide; !at.empty();) {
        const DWORD attributes = GetFileAttributesW(at.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) break;
        missing.push_back(at);
        const std::size_t cut = at.find_last_of(L"\\/");
        // Stops below a root. Example: for "C:\a\b\c" with only "C:\a" missing, the walk collects
        // "C:\a\b\c", "C:\a\b" and "C:\a", then stops there because the cut at index 2 follows
        // "C:". A leading separator (cut 0) or no separator at all also ends the walk.
        if (cut == std::wstring::npos || cut == 0 || (cut == 2 && at[1] == L':')) break;
        at.resize(cut);
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        PrivateAccess access(true);
        // ERROR_ALREADY_EXISTS is accepted because another process may create the same folder
        // between the walk and this call.
        if (!CreateDirectoryW(at->c_str(), access.attributes()) && GetLastError() != ERROR_ALREADY_EXISTS)
            return systemMessage(GetLastError());
    }
    return std::nullopt;
}

namespace {

// GetConsoleMode succeeds only on a console handle, so a file, a pipe or a missing handle all give
// false.
bool consoleHandle(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

std::string localTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    char text[64];
    // strftime returns 0 when the result does not fit in 64 bytes, so an overlong format yields an
    // empty string.
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

fs::path systemDirectory() {
    // An environment variable, when set and not empty, overrides the system's own folder.
    if (const std::optional<std::wstring> dir = variable(L"VELANTRIX_SYSTEM_DIR"); dir && !dir->empty())
        return programPath(*dir);
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT size = GetSystemDirectoryW(folder, MAX_PATH + 1);
    // A return above MAX_PATH is the size the path would need, meaning it did not fit; 0 means
    // failure. Both give an empty path.
    return programPath(std::wstring_view(folder, size <= MAX_PATH ? size : 0));
}

std::string programDirectory() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        // When the path is cut off, GetModuleFileNameW returns exactly the buffer size. So only a
        // result shorter than the buffer is complete, and otherwise the buffer doubles and the
        // call is tried again.
        const DWORD size = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (size == 0) return ".\\";
        if (size < exe.size()) {
            exe.resize(size);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    // Keeps the trailing separator: "C:\tools\run.exe" gives "C:\tools\". With no separator, npos
    // + 1 wraps to 0 and the result is empty.
    return narrow(exe.substr(0, exe.find_last_of(L"\\/") + 1));
}

std::string accountName() {
    const std::optional<std::wstring> domain = variable(L"USERDOMAIN");
    wchar_t user[257] = {};
    DWORD size = 257;
    const std::string name = GetUserNameW(user, &size) ? narrow(user) : "?";
    return domain && !domain->empty() ? narrow(*domain) + "\\" + name : name;
}

fs::path stateDirectory() {
    // The variable is taken only when it looks like a drive path (a letter, a colon and more).
    // Otherwise the shell's local application data folder is asked, and an empty path is returned
    // if that fails too.
    if (const std::optional<std::wstring> local = variable(L"LOCALAPPDATA");
        local && local->size() > 2 && (*local)[1] == L':')
        return programPath(*local);
    wchar_t folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) == S_OK)
        return programPath(folder);
    return {};
}

namespace {

// What stops us writing through a handle opened without following a
// reparse point: anything but a file on a disk with this one name.
std::optional<Refusal> unfitToWrite(HANDLE file) {
    // Only disk files pass. A pipe or a named pipe is reported as Fifo, and a console, printer or
    // other character device is reported as Device.
    switch (GetFileType(file)) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            return Refusal::Fifo;
        default:
            return Refusal::Device;
    }
    BY_HANDLE_FILE_INFORMATION about{};
    // When the details cannot be read, the handle is not refused.
    if (!GetFileInformationByHandle(file, &about)) return std::nullopt;
    if (about.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return Refusal::Link;
    if (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Refusal::Folder;
    // A file with more than one hard link can be reached under another name, so writing to it
    // would change that other name as well.
    if (about.nNumberOfLinks > 1) return Refusal::OtherNames;
    return std::nullopt;
}

// What is at a name, by its attributes: nothing when it is a plain file or
// there is none (`absent` then true).
std::optional<Refusal> unfitName(const std::wstring& name, bool& absent) {
    // Unlike unfitToWrite this judges only the name, without opening it, so a hard-linked file
    // passes here.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    absent = attributes == INVALID_FILE_ATTRIBUTES;
    if (absent) return std::nullopt;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Refusal::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Refusal::Folder;
    return std::nullopt;
}

// Why CreateFileW refused a name of ours.
std::string openRefusal(const std::wstring& name, DWORD error) {
    bool absent = false;
    // ERROR_PIPE_BUSY means the name is a named pipe, so it is reported before the name is
    // examined at all.
    if (error == ERROR_PIPE_BUSY) return refusedFile(Refusal::Fifo);
    // The name's nature is checked before the error code, so CREATE_NEW on an existing folder
    // reports Folder rather than Exists.
    if (std::optional<Refusal> unfit = unfitName(name, absent)) return refusedFile(*unfit);
    if (error == ERROR_FILE_EXISTS) return refusedFile(Refusal::Exists);
    return systemMessage(error);
}

}  // namespace

std::optional<std::string> OwnFile::open(const fs::path& file, WriteMode mode, std::optional<std::uint32_t>) {
    close();
    const std::wstring name = widePath(file);
    PrivateAccess access(false);
    // Append-only access: every write goes to the end as one piece.
    const DWORD rights = (mode == WriteMode::Append ? FILE_APPEND_DATA : GENERIC_WRITE) | SYNCHRONIZE | READ_CONTROL;
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // New uses CREATE_NEW, which fails on any existing name. Append and Replace open or create;
    // Replace empties the file further down.
    const DWORD disposition = mode == WriteMode::New ? CREATE_NEW : OPEN_ALWAYS;
    // A reparse point at the name is opened itself, never followed, and refused below.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    // WRITE_DAC is asked for first so that an existing file of ours can have its access list
    // narrowed through the same handle.
    Handle handle(CreateFileW(name.c_str(), rights | WRITE_DAC, share, access.attributes(), disposition, flags, nullptr));
    DWORD error = GetLastError();
    // With OPEN_ALWAYS the call succeeds on an existing file but still sets ERROR_ALREADY_EXISTS.
    // That is how a reused file is told apart from one just created with the private list.
    bool existed = handle && error == ERROR_ALREADY_EXISTS;
    if (!handle && error == ERROR_ACCESS_DENIED) {
        // Not allowed to change its access list: not ours, but perhaps writable.
        handle.reset(CreateFileW(name.c_str(), rights, share, access.attributes(), disposition, flags, nullptr));
        error = GetLastError();
        // A file opened without WRITE_DAC cannot have its list changed, so makePrivate is skipped
        // for it.
        existed = false;
    }
    if (!handle) return openRefusal(name, error);
    // On any refusal from here on, `handle` closes the file when it goes out of scope.
    if (std::optional<Refusal> unfit = unfitToWrite(handle.get())) return refusedFile(*unfit);
    if (existed) makePrivate(handle.get());
    // The handle is positioned at offset 0, so SetEndOfFile empties a reused file.
    if (mode == WriteMode::Replace && !SetEndOfFile(handle.get())) return systemMessage(GetLastError());
    // `handle_` keeps the raw handle as an integer, and -1 marks the closed state that write and
    // close test for.
    handle_ = reinterpret_cast<std::intptr_t>(handle.release());
    return std::nullopt;
}

std::optional<std::string> OwnFile::write(std::string_view text) {
    if (handle_ == -1) return systemMessage(ERROR_INVALID_HANDLE);
    for (std::size_t done = 0; done < text.size();) {
        DWORD written = 0;
        // Chunks are capped at 1 GiB so each size fits in a DWORD. Short writes are resumed from
        // where they stopped.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
        if (!WriteFile(reinterpret_cast<HANDLE>(handle_), text.data() + done, chunk, &written, nullptr))
            return systemMessage(GetLastError());
        // A write that succeeds but moves nothing would loop forever, so it is reported as a full
        // disk.
        if (written == 0) return systemMessage(ERROR_DISK_FULL);
        done += written;
    }
    return std::nullopt;
}

std::optional<std::string> OwnFile::close() {
    if (handle_ == -1) return std::nullopt;
    // The handle is marked closed before CloseHandle, so even a failed close is never tried twice.
    const HANDLE handle = reinterpret_cast<HANDLE>(std::exchange(handle_, -1));
    if (!CloseHandle(handle)) return systemMessage(GetLastError());
    return std::nullopt;
}

// The source must exist and be a plain file. The rename first runs without replacing anything, and
// only if the target exists is the target checked before a second, replacing attempt.
std::optional<std::string> renameOwnFile(const fs::path& from, const fs::path& to) {
    const std::wstring source = widePath(from), target = widePath(to);
    bool absent = false;
    if (std::optional<Refusal> unfit = unfitName(source, absent)) return refusedFile(*unfit);
    if (absent) return systemMessage(ERROR_FILE_NOT_FOUND);
    // Never over what is there, unless it is a plain file.
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return std::nullopt;
    const DWORD error = GetLastError();
    // Only an existing target leads to the second attempt; every other failure is reported as it
    // is.
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return systemMessage(error);
    if (std::optional<Refusal> unfit = unfitName(target, absent)) return refusedFile(*unfit);
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return systemMessage(GetLastError());
    return std::nullopt;
}

std::optional<std::string> removeOwnFile(const fs::path& file) {
    const std::wstring name = widePath(file);
    bool absent = false;
    if (std::optional<Refusal> unfit = unfitName(name, absent)) return refusedFile(*unfit);
    // A name that is already gone counts as removed, and so does one that vanishes between the
    // check and DeleteFileW.
    if (absent) return std::nullopt;
    if (!DeleteFileW(name.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return systemMessage(GetLastError());
    return std::nullopt;
}

std::optional<std::string> appendPrivately(const fs::path& file, std::string_view text) {
    // The parent folders are made first, so a log in a new folder ends up in private folders too.
    if (file.has_parent_path())
        if (std::optional<std::string> failure = makePrivateFolders(file.parent_path())) return failure;
    OwnFile out;
    if (std::optional<std::string> failure = out.open(file, WriteMode::Append)) return failure;
    std::optional<std::string> failure = out.write(text);
    // The first failure wins: a write error is kept over a later close error, and the close always
    // runs.
    if (std::optional<std::string> closing = out.close(); closing && !failure) failure = closing;
    return failure;
}

std::optional<std::string> environmentVariable(const char* name) {
    // The name is passed as it is, after widening. A variable that is set but empty returns an
    // empty string, not nullopt.
    if (std::optional<std::wstring> value = variable(widen(name).c_str())) return narrow(*value);
    return std::nullopt;
}

long long currentProcessId() { return static_cast<long long>(GetCurrentProcessId()); }

void FileLock::close() {
    // Closing the handle gives up its locks.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

std::optional<std::string> FileLock::open(const fs::path& file) {
    close();
    if (file.has_parent_path())
        if (std::optional<std::string> failure = makePrivateFolders(file.parent_path())) return failure;
    // The file is created with the private list, and open follows no reparse point. The lock lives
    // on byte 0, which open never writes.
    PrivateAccess access(false);
    const std::wstring name = widePath(file);
    Handle handle(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, access.attributes(), OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // OPEN_ALWAYS makes the file when it is missing, so the only failures are refusals or system
    // errors.
    if (!handle) return openRefusal(name, GetLastError());
    if (std::optional<Refusal> unfit = unfitToWrite(handle.get())) return refusedFile(*unfit);
    handle_ = reinterpret_cast<std::intptr_t>(handle.release());
    return std::nullopt;
}

bool FileLock::tryAlone() {
    if (handle_ == -1) return false;
    OVERLAPPED at{};
    // Takes an exclusive lock on one byte at offset 0 and fails at once, rather than waiting, when
    // any other handle holds a lock there.
    return LockFileEx(reinterpret_cast<HANDLE>(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at) != 0;
}

std::optional<std::string> FileLock::share() {
    if (handle_ == -1) return std::string("no lock file");
    const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
    OVERLAPPED at{};
    // Windows does not turn a lock held alone into a shared one: give it up
    // first (fails harmlessly when none is held).
    UnlockFileEx(handle, 0, 1, 0, &at);
    at = OVERLAPPED{};
    // Without LOCKFILE_FAIL_IMMEDIATELY this waits until no other handle holds byte 0 exclusively,
    // and then shares it with other readers.
    if (!LockFileEx(handle, 0, 0, 1, 0, &at)) return systemMessage(GetLastError());
    return std::nullopt;
}

bool folderWritable(const fs::path& folder) {
    // Trying is the only sure answer: access lists, read-only media and
    // quotas all have their say.
    const std::wstring probe = widePath(folder) + L"\\.velantrix-" + widen(unpredictableName());
    // The random name keeps the probe from meeting an existing file, and CREATE_NEW never opens
    // one. FILE_FLAG_DELETE_ON_CLOSE removes the probe when `file` closes it on return.
    const Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr));
    return static_cast<bool>(file);
}

bool inputIsTerminal() { return consoleHandle(STD_INPUT_HANDLE); }
bool errorsAreTerminal() { return consoleHandle(STD_ERROR_HANDLE); }
bool outputIsTerminal() { return consoleHandle(STD_OUTPUT_HANDLE); }

int outputTerminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
    // This is the width of the visible window, not of the screen buffer behind it. Without a
    // console the result is 0.
    return info.srWindow.Right - info.srWindow.Left + 1;
}

bool outputsShared() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), err = GetStdHandle(STD_ERROR_HANDLE);
    // The same handle covers the case where the error output was made a copy of the standard
    // output's handle.
    if (out == err) return true;
    // Both on the console, or both one file; two pipes are not told apart.
    if (consoleHandle(STD_OUTPUT_HANDLE) && consoleHandle(STD_ERROR_HANDLE)) return true;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    // A disk file is named by its volume serial number plus its file index, so two handles opened
    // separately on one file still match.
    return GetFileType(out) == FILE_TYPE_DISK && GetFileInformationByHandle(out, &a) &&
           GetFileInformationByHandle(err, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

std::string promptHidden(const std::string& prompt) {
    // The console itself, even when standard input is redirected.
    Handle ownIn(CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
    Handle ownOut(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
    // Falls back to the standard handles when there is no console to open. The prompt then goes to
    // standard error, so it stays out of the standard output.
    const HANDLE in = ownIn ? ownIn.get() : GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = ownOut ? ownOut.get() : GetStdHandle(STD_ERROR_HANDLE);
    auto write = [out](const std::string& text) {
        const std::wstring wide = widen(text);
        DWORD done = 0;
        // WriteConsoleW fails on anything but a console, and the UTF-8 bytes are then written raw
        // instead.
        if (!WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr))
            WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    };
    DWORD mode = 0;
    const bool console = GetConsoleMode(in, &mode) != 0;
    std::string line;
    if (console) {
        // ENABLE_LINE_INPUT makes ReadConsoleW return only once Enter is pressed, and clearing
        // ENABLE_ECHO_INPUT keeps the typed text off the screen.
        SetConsoleMode(in, (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~DWORD(ENABLE_ECHO_INPUT));
        write(prompt);
        std::wstring typed;
        wchar_t buffer[256];
        for (;;) {
            DWORD got = 0;
            // A long line can take several reads of 256 characters, so reading goes on until a
            // line feed appears or the console gives nothing.
            if (!ReadConsoleW(in, buffer, 256, &got, nullptr) || got == 0) break;
            typed.append(buffer, got);
            if (typed.find(L'\n') != std::wstring::npos) break;
        }
        // The saved mode comes back before anything else is written, so echo is on again whatever
        // was typed.
        SetConsoleMode(in, mode);
        // The line end that echo would have shown.
        write("\r\n");
        line = narrow(typed.substr(0, typed.find(L'\n')));
    } else {
        write(prompt);
        char c;
        DWORD got = 0;
        while (ReadFile(in, &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The C arguments are ignored and the wide command line is parsed again, so arguments outside the
// ANSI code page arrive intact as UTF-8.
std::vector<std::string> arguments(int, char**) {
    std::vector<std::string> result;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return result;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < count; ++i) result.push_back(narrow(wide[i]));
    LocalFree(wide);
    return result;
}

namespace {

// Writes one fixed line to descriptor 2 and leaves through _exit, which skips exit handlers and
// stream flushing, with status 134.
extern "C" void onAbort(int) {
    static const char line[] = "oprire anormala a programului (abort)\n";
    (void)!_write(2, line, sizeof line - 1);
    _exit(134);
}

}  // namespace

void abortAsOnLinux() { std::signal(SIGABRT, onAbort); }

// GetConsoleCP returns 0 without a console; the code pages are then neither changed here nor
// restored in the destructor.
Utf8Console::Utf8Console() : input_(GetConsoleCP()), output_(GetConsoleOutputCP()) {
    if (input_) SetConsoleCP(CP_UTF8);
    if (output_) SetConsoleOutputCP(CP_UTF8);
    // The bytes written are the program's own, as on Linux: a line ends in
    // LF (which the console shows as a line end too), not CR LF.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

Utf8Console::~Utf8Console() {
    if (input_) SetConsoleCP(input_);
    if (output_) SetConsoleOutputCP(output_);
}

std::optional<fs::path> resolveProgram(const std::string& program) {
    if (program.empty()) return std::nullopt;
    const std::wstring wide = widen(program);
    // The names Windows starts without a shell: a name without an extension
    // is tried as a program (.exe, .com).
    const std::size_t base = wide.find_last_of(L"\\/:");
    // An extension is a dot after the last separator or drive colon. Example: "tools\run" has
    // none, so "tools\run.exe", "tools\run.com" and then "tools\run" are tried in that order.
    const bool extension = wide.find(L'.', base == std::wstring::npos ? 0 : base + 1) != std::wstring::npos;
    auto found = [&](const std::wstring& path) -> std::optional<std::wstring> {
        std::vector<std::wstring> names{path};
        if (!extension) names = {path + L".exe", path + L".com", path};
        for (const std::wstring& name : names) {
            const DWORD attributes = GetFileAttributesW(name.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return name;
        }
        return std::nullopt;
    };
    // The first call returns the size including the terminator; the second returns the length
    // without it. On failure, 0 leaves `full` empty and the path comes back unchanged.
    auto absolute = [](const std::wstring& path) {
        const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
        std::wstring full(size, L'\0');
        full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
        return full.empty() ? path : full;
    };
    if (base != std::wstring::npos) {
        const std::wstring full = absolute(wide);
        // A name with a folder part is made absolute against the current folder. When no file
        // exists there, the absolute path is still returned, and starting it then fails.
        return programPath(found(full).value_or(full));
    }
    // PATH alone, not the current folder, as a shell on Linux would.
    const std::wstring folders = variable(L"PATH").value_or(L"");
    // The `<=` lets the last entry, which has no ';' after it, be read. Example: "C:\a;;C:\b"
    // gives "C:\a", an empty entry that is skipped, and "C:\b", and then `at` passes the end.
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t end = std::min(folders.find(L';', at), folders.size());
        std::wstring folder = folders.substr(at, end - at);
        at = end + 1;
        // Quotes may wrap an entry that holds a ';' or spaces; they are never part of the folder
        // name.
        folder.erase(std::remove(folder.begin(), folder.end(), L'"'), folder.end());
        if (folder.empty()) continue;
        if (const std::optional<std::wstring> name = found(absolute(folder + L"\\" + wide))) return programPath(*name);
    }
    return std::nullopt;
}

bool removeIfAbandoned(const fs::path& file) {
    // A file being written is held open without leave to delete it (see
    // Child::start): then this open fails with a sharing violation.
    const Handle handle(CreateFileW(widePath(file).c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // A failed open covers a missing file as well as one still held by its writer.
    if (!handle) return false;
    BY_HANDLE_FILE_INFORMATION about{};
    if (!GetFileInformationByHandle(handle.get(), &about) ||
        (about.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    const bool mine = ours(owner);
    LocalFree(descriptor);
    if (!mine) return false;
    // Setting the delete disposition removes the file when `handle` closes it on return, without
    // opening the name a second time.
    FILE_DISPOSITION_INFO remove{TRUE};
    return SetFileInformationByHandle(handle.get(), FileDispositionInfo, &remove, sizeof remove) != 0;
}

std::string unpredictableName() {
    unsigned char bytes[8] = {};
    // Eight random bytes become sixteen lowercase hexadecimal digits, high nibble first: the byte
    // 0x3f gives "3f".
    BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    static const char digits[] = "0123456789abcdef";
    std::string name;
    for (unsigned char b : bytes) {
        name += digits[b >> 4];
        name += digits[b & 15];
    }
    return name;
}

namespace {

bool withheld(const std::string& name, const std::vector<std::string>& patterns) {
    // Windows' variable names know no letter case.
    auto same = [](const std::string& a, const std::string& b, std::size_t count) {
        if (a.size() < count || b.size() < count) return false;
        for (std::size_t i = 0; i < count; ++i)
            if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (const std::string& pattern : patterns) {
        // A trailing '*' makes the pattern a prefix: "TMP*" matches "tmp", "TMP" and "tmpdir". A
        // bare "*" matches every name, because zero characters are compared. Any other pattern
        // must match the whole name, ignoring case.
        if (!pattern.empty() && pattern.back() == '*') {
            if (same(name, pattern, pattern.size() - 1)) return true;
        } else if (name.size() == pattern.size() && same(name, pattern, name.size())) {
            return true;
        }
    }
    return false;
}

std::wstring upper(std::wstring text) {
    // Upper-cases in place, using the system's rules rather than only ASCII.
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The child's environment block: ours without the withheld variables, with
// the given ones, sorted by name without regard to case as Windows keeps it.
std::wstring childEnvironment(const RunOptions& options) {
    // Keyed by upper-case name, so names that differ only in case collapse to one entry, and a
    // given variable replaces an inherited one of any case.
    std::map<std::wstring, std::wstring> vars;  // by upper-case name
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
            const std::wstring text(entry);
            // "=C:=C:\..." (a drive's current folder) has a name that starts with "=".
            const std::wstring name = text.substr(0, text.find(L'=', 1));
            if (withheld(narrow(name), options.withheld)) continue;
            vars[upper(name)] = text;
        }
        FreeEnvironmentStringsW(block);
    }
    // Withholding applies only to inherited variables: a variable given in the options is always
    // passed.
    for (const auto& [name, value] : options.environment) vars[upper(widen(name))] = widen(name) + L"=" + widen(value);
    std::wstring result;
    // Each entry ends in a NUL, and one more NUL ends the block. The map's order gives the sorted
    // order the comment above calls for.
    for (const auto& [name, entry] : vars) result += entry + L'\0';
    result += L'\0';
    return result;
}

// One argument as the C run-time's parser (CommandLineToArgvW) reads it back.
std::wstring quoted(const std::wstring& arg) {
    // An argument with no blank, tab, newline or quote passes as it is. An empty argument goes on
    // to become "" so that it still counts as an argument.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring text = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') ++i, ++backslashes;
        // Backslashes before the closing quote are doubled so that they stay literal. Example: `a
        // b\` becomes `"a b\\"`.
        if (i == arg.size()) {
            text.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            // Backslashes before a quote are doubled and one more escapes the quote itself.
            // Example: `say "hi"` becomes `"say \"hi\""`.
            text.append(backslashes * 2 + 1, L'\\');
        } else {
            // Backslashes followed by anything but a quote are literal and stay as they are.
            text.append(backslashes, L'\\');
        }
        text += arg[i];
    }
    return text + L'"';
}

StartFailure failureOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
            return StartFailure::NotFound;
        case ERROR_ACCESS_DENIED:
        case 740:  // ERROR_ELEVATION_REQUIRED
            return StartFailure::NotPermitted;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_BAD_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        case ERROR_INVALID_EXE_SIGNATURE:
        case ERROR_EXE_MARKED_INVALID:
        case ERROR_DIRECTORY:
            return StartFailure::NotExecutable;
        default:
            return StartFailure::Other;
    }
}

// Our end of a child's output: a pipe read overlapped, so that one wait
// covers the child's end and its output at once.
struct Reader {
    Handle pipe;
    // A manual-reset event that stays signalled once a read finishes, until the next ReadFile
    // resets it. Both await and readLine wait on it.
    Handle event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped{};
    bool busy = false;  // a read is under way
    // The system writes into `buffer` and `overlapped` while a read is pending, so neither may be
    // reused or freed until the read finishes or is cancelled.
    char buffer[16384];

    ~Reader() { close(); }
    bool open() const { return static_cast<bool>(pipe); }

    // Starts reads until one waits for data; what comes at once goes to `sink`.
    template <class Sink>
    void arm(Sink&& sink) {
        while (open() && !busy) {
            overlapped = {};
            overlapped.hEvent = event.get();
            DWORD got = 0;
            // A read that completes at once delivers its data here and the loop reads again. The
            // loop stops only when a read is left pending or the pipe closes.
            if (ReadFile(pipe.get(), buffer, sizeof buffer, &got, &overlapped)) {
                sink(std::string_view(buffer, got));
                continue;
            }
            if (GetLastError() == ERROR_IO_PENDING) {
                busy = true;
                return;
            }
            // Any error other than ERROR_IO_PENDING (a broken pipe once the writer is gone) ends
            // this reader for good.
            close();  // the other end has gone
        }
    }
    // The read under way, when it has finished (its event is set): true when
    // it gave data or the end.
    template <class Sink>
    bool collect(Sink&& sink) {
        // Polls with a zero timeout, so it never blocks. It returns false when no read is pending
        // or the pending read is still running.
        if (!busy || WaitForSingleObject(event.get(), 0) != WAIT_OBJECT_0) return false;
        DWORD got = 0;
        busy = false;
        // The event is already set, so waiting here returns at once. A failure, such as the writer
        // closing, closes the reader.
        if (GetOverlappedResult(pipe.get(), &overlapped, &got, TRUE))
            sink(std::string_view(buffer, got));
        else
            close();
        return true;
    }
    void close() {
        if (busy) {
            DWORD got = 0;
            // The cancelled read must be waited for before the pipe closes. Otherwise the system
            // could still write into `buffer` or `overlapped` after they are gone.
            CancelIoEx(pipe.get(), &overlapped);
            GetOverlappedResult(pipe.get(), &overlapped, &got, TRUE);
            busy = false;
        }
        pipe.reset();
    }
};

// A pipe whose read end is ours, overlapped, and whose write end a child
// inherits. Named: anonymous pipes are never overlapped.
bool outputPipe(Reader& reader, Handle& childEnd, DWORD& error) {
    // The process id, a counter and a random part make each name distinct.
    // FILE_FLAG_FIRST_PIPE_INSTANCE fails if the name already exists, so no pipe made by anyone
    // else is ever used.
    static std::atomic<unsigned> serial{0};
    const std::wstring name = L"\\\\.\\pipe\\velantrix-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(serial++) + L"-" + widen(unpredictableName());
    // What a child writes there is company data: the pipe is ours alone,
    // not readable by everyone as a pipe's default access list lets it be.
    PrivateAccess access(false);
    reader.pipe.reset(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED |
                                                         FILE_FLAG_FIRST_PIPE_INSTANCE,
                                       PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 65536, 0,
                                       access.attributes()));
    if (!reader.pipe) return error = GetLastError(), false;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The child's end is the pipe's client, opened as inheritable for writing. Our end was created
    // without inheritance and stays with us.
    childEnd.reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr));
    if (!childEnd) return error = GetLastError(), false;
    return true;
}

}  // namespace

struct Child::Handles {
    // `input` is our write end of the child's standard input. Destroying a Handles object closes
    // every handle in it, and each reader first cancels its pending read.
    Handle process, job, input;
    Reader output, errors;
};

Child::Child() = default;

Child::~Child() {
    // A child still running when its owner is destroyed is killed and waited for; release sets
    // pid_ to 0 to avoid this.
    if (pid_ > 0) kill();
    closeAll();
}

void Child::closeAll() { handles_.reset(); }

bool Child::start(const std::vector<std::string>& argv, const RunOptions& options) {
    if (!startAfresh(options)) return false;
    // Records why the start failed and drops any handles made so far. The child ends in
    // `childEnds` close as the function returns.
    auto fail = [&](StartFailure failure, const std::string& error) {
        failure_ = failure;
        error_ = error;
        handles_.reset();
        return false;
    };
    if (argv.empty() || argv[0].empty()) return fail(StartFailure::NotFound, "no program given");
    if (options.account) return fail(StartFailure::Other, "another account is not supported on Windows");

    const std::optional<fs::path> program = resolveProgram(argv[0]);
    if (!program) return fail(StartFailure::NotFound, systemMessage(ERROR_FILE_NOT_FOUND));
    const std::wstring programText = widePath(*program);
    const DWORD attributes = GetFileAttributesW(programText.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return fail(failureOf(GetLastError()), systemMessage(GetLastError()));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(StartFailure::NotExecutable, systemMessage(ERROR_DIRECTORY));
    // A batch file would be run by the command interpreter: no shell.
    const std::wstring suffix = upper(programText.substr(std::min(programText.size(), programText.rfind(L'.'))));
    if (suffix == L".BAT" || suffix == L".CMD") return fail(StartFailure::NotExecutable, systemMessage(ERROR_BAD_EXE_FORMAT));

    handles_ = std::make_unique<Handles>();
    Stream streams[3] = {options.input, options.output, options.errors};
    if (!options.standardOutput.empty()) streams[1] = Stream::toFile(options.standardOutput);
    if (!options.standardError.empty()) streams[2] = Stream::toFile(options.standardError);
    // These are our copies of the handles the child inherits. They close when start returns, so
    // that once the child exits its pipes report their end to our readers.
    Handle childEnds[3];
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const DWORD standard[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (int fd = 0; fd < 3; ++fd) {
        const Stream& stream = streams[fd];
        switch (stream.kind) {
            case Stream::Kind::Inherit: {
                const HANDLE ours = GetStdHandle(standard[fd]);
                HANDLE copy = nullptr;
                // A missing standard handle of ours leaves the child's end null, so the child
                // starts without that stream.
                if (ours && ours != INVALID_HANDLE_VALUE &&
                    DuplicateHandle(GetCurrentProcess(), ours, GetCurrentProcess(), &copy, 0, TRUE,
                                    DUPLICATE_SAME_ACCESS))
                    childEnds[fd].reset(copy);
                break;
            }
            case Stream::Kind::Null:
                childEnds[fd].reset(CreateFileW(L"NUL", fd == 0 ? GENERIC_READ : GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
                if (!childEnds[fd]) return fail(StartFailure::Other, systemMessage(GetLastError()));
                break;
            case Stream::Kind::File: {
                const std::wstring name = widePath(stream.file);
                if (fd == 0) {
                    childEnds[fd].reset(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    &inherit, OPEN_EXISTING, 0, nullptr));
                } else {
                    // Private whatever the folder passes on: what children
                    // write is company data.
                    PrivateAccess access(false, true);
                    // The file is private when the list could be built, and inheritable either
                    // way; `access` stays in scope until CreateFileW has used it.
                    SECURITY_ATTRIBUTES* security = access.ready() ? access.attributes() : &inherit;
                    const DWORD rights = stream.append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE;
                    // A locked file is open to none but readers while it is
                    // written: removeIfAbandoned tells it from one left behind.
                    const DWORD share = stream.locked ? FILE_SHARE_READ
                                                      : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
                    const DWORD disposition = stream.exclusive ? CREATE_NEW : OPEN_ALWAYS;
                    // Never through a link planted at its name: the link is
                    // opened itself, and refused with anything but a file.
                    const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
                    childEnds[fd].reset(CreateFileW(name.c_str(), rights, share, security, disposition, flags, nullptr));
                    if (!childEnds[fd])
                        return fail(StartFailure::OutputFile,
                                    stream.file.string() + ": " + openRefusal(name, GetLastError()));
                    if (std::optional<Refusal> unfit = unfitToWrite(childEnds[fd].get()))
                        return fail(StartFailure::OutputFile, stream.file.string() + ": " + refusedFile(*unfit));
                    // A file that is neither appended to nor newly made is emptied, because
                    // OPEN_ALWAYS keeps any old contents.
                    if (!stream.append && !stream.exclusive && !SetEndOfFile(childEnds[fd].get()))
                        return fail(StartFailure::OutputFile, stream.file.string() + ": " + systemMessage(GetLastError()));
                }
                // Reached with a null handle only for standard input, since the output branch has
                // already returned on failure.
                if (!childEnds[fd])
                    return fail(StartFailure::OutputFile, stream.file.string() + ": " + systemMessage(GetLastError()));
                break;
            }
            case Stream::Kind::Capture:
            case Stream::Kind::Pipe: {
                DWORD error = 0;
                if (fd == 0) {
                    HANDLE read = nullptr, write = nullptr;
                    // The pipe is made without inheritance and only the child's read end is then
                    // marked inheritable, so the child never holds our write end.
                    if (!CreatePipe(&read, &write, nullptr, 0)) return fail(StartFailure::Other, systemMessage(GetLastError()));
                    childEnds[fd].reset(read);
                    handles_->input.reset(write);
                    SetHandleInformation(read, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
                } else if (!outputPipe(fd == 1 ? handles_->output : handles_->errors, childEnds[fd], error)) {
                    return fail(StartFailure::Other, systemMessage(error));
                }
                break;
            }
        }
    }

    // Only these handles go to the child, whatever else of ours is inheritable.
    std::vector<HANDLE> passed;
    // Each handle is listed once, and nothing else of ours is inherited, even if it is marked
    // inheritable.
    for (const Handle& end : childEnds)
        if (end && std::find(passed.begin(), passed.end(), end.get()) == passed.end()) passed.push_back(end.get());
    SIZE_T size = 0;
    // This first call only learns the buffer size for one attribute, and its failure is expected.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> attributeBuffer(size);
    auto* attributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer.data());
    if (!InitializeProcThreadAttributeList(attributeList, 1, 0, &size))
        return fail(StartFailure::Other, systemMessage(GetLastError()));
    // Deletes the attribute list on every return from here, after CreateProcessW has used it.
    struct ListEnd {
        LPPROC_THREAD_ATTRIBUTE_LIST list;
        ~ListEnd() { DeleteProcThreadAttributeList(list); }
    } listEnd{attributeList};
    if (!passed.empty() && !UpdateProcThreadAttribute(attributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, passed.data(),
                                                      passed.size() * sizeof(HANDLE), nullptr, nullptr))
        return fail(StartFailure::Other, systemMessage(GetLastError()));

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = childEnds[0].get();
    startup.StartupInfo.hStdOutput = childEnds[1].get();
    startup.StartupInfo.hStdError = childEnds[2].get();
    startup.lpAttributeList = attributeList;

    std::wstring commandLine;
    // Each argument is quoted to survive the child's parsing, and arguments are joined by single
    // spaces.
    for (const std::string& arg : argv) commandLine += (commandLine.empty() ? L"" : L" ") + quoted(widen(arg));
    // The block is wide text, which CREATE_UNICODE_ENVIRONMENT declares to CreateProcessW.
    std::wstring environment = childEnvironment(options);
    const std::wstring workdir = options.workingDirectory.empty() ? std::wstring() : widePath(options.workingDirectory);

    // The job holds the child and everything it starts: the group that ends
    // together. Made before the child, which starts suspended until it is in.
    handles_->job.reset(CreateJobObjectW(nullptr, nullptr));
    // A child that must end with us is never started outside a job.
    if (!handles_->job && options.endWithParent)
        return fail(StartFailure::Other, "CreateJobObject: " + systemMessage(GetLastError()));
    // Without endWithParent the job still groups the child's processes, so that signal can end
    // them all together.
    if (handles_->job && options.endWithParent) {
        // Closing the job's last handle, which our end does however it
        // comes, ends what it holds.
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(handles_->job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
            return fail(StartFailure::Other, systemMessage(GetLastError()));
    }
    PROCESS_INFORMATION info{};
    // A console process group of its own: the console's Ctrl-C reaches us
    // alone, and we decide what to stop.
    // Without a console of ours (the window), a console program gets none
    // either, rather than a console window flashing up beside ours.
    const DWORD flags = CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP |
                        EXTENDED_STARTUPINFO_PRESENT | (GetConsoleWindow() ? 0 : CREATE_NO_WINDOW);
    // CreateProcessW may write into the command line, so it gets a writable buffer. Handles are
    // inherited only when there is a list to restrict them.
    if (!CreateProcessW(programText.c_str(), commandLine.data(), nullptr, nullptr, !passed.empty(), flags,
                        environment.data(), workdir.empty() ? nullptr : workdir.c_str(), &startup.StartupInfo, &info)) {
        const DWORD error = GetLastError();
        return fail(failureOf(error), systemMessage(error));
    }
    handles_->process.reset(info.hProcess);
    const Handle thread(info.hThread);
    // Joining the job happens while the child is suspended, so it has started nothing that could
    // escape the job.
    if (handles_->job && !AssignProcessToJobObject(handles_->job.get(), info.hProcess)) {
        if (options.endWithParent) {
            const DWORD error = GetLastError();
            TerminateProcess(info.hProcess, 127);
            WaitForSingleObject(info.hProcess, INFINITE);
            return fail(StartFailure::Other, "AssignProcessToJobObject: " + systemMessage(error));
        }
        // A job of ours that may hold no other: the child alone is ended.
        handles_->job.reset();
    }
    ResumeThread(info.hThread);
    pid_ = info.dwProcessId;
    // Pipe output is read line by line through readLine. Capture output is gathered by await into
    // the output tail.
    outputPiped_ = streams[1].kind == Stream::Kind::Pipe;
    return true;
}

bool Child::reap() {
    // ended_ makes reap a one-way latch: once the figures are taken they are never read again.
    if (ended_) return true;
    const HANDLE process = handles_ ? handles_->process.get() : nullptr;
    // A child still running gives false. A missing process handle counts as ended, and its figures
    // are left as they were.
    if (process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) return false;
    DWORD code = 0;
    if (process && GetExitCodeProcess(process, &code)) exitStatus_ = static_cast<int>(code);
    PROCESS_MEMORY_COUNTERS memory{};
    if (process && GetProcessMemoryInfo(process, &memory, sizeof memory))
        peakMemoryKb_ = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    // Where the system keeps no counters of an ended process: the job's peak.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
    if (peakMemoryKb_ == 0 && handles_ && handles_->job &&
        QueryInformationJobObject(handles_->job.get(), JobObjectExtendedLimitInformation, &job, sizeof job, nullptr))
        peakMemoryKb_ = static_cast<long>(job.PeakProcessMemoryUsed / 1024);
    // Counted in units of 100 ns.
    FILETIME created{}, exited{}, kernel{}, user{};
    if (process && GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        auto microseconds = [](const FILETIME& t) {
            return std::chrono::microseconds(
                static_cast<long long>((static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10));
        };
        userTime_ = microseconds(user);
        systemTime_ = microseconds(kernel);
    }
    ended_ = true;
    return true;
}

bool Child::await(int timeoutMs) {
    if (pid_ <= 0 || ended_) return true;
    if (!handles_ || !handles_->process) return reap();
    // Output is gathered here only in Capture mode, where it is kept apart from the lines readLine
    // hands out. A reader whose stream is not a pipe has no pipe, and arm does nothing for it.
    Reader* captured[2] = {outputPiped_ ? nullptr : &handles_->output, &handles_->errors};
    auto sinkOf = [this](Reader* reader) {
        LineTail& tail = reader == &handles_->output ? outputTail_ : errorsTail_;
        return [&tail](std::string_view bytes) { tail.append(bytes); };
    };
    // A negative timeout means no limit; the deadline is then never used.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        // Slot 0 is always the process, and the readers that are waiting follow it. `waiting` maps
        // each slot back to its reader.
        HANDLE waits[3] = {handles_->process.get()};
        Reader* waiting[3] = {nullptr};
        DWORD count = 1;
        for (Reader* reader : captured) {
            if (!reader) continue;
            reader->arm(sinkOf(reader));
            if (reader->busy) {
                waiting[count] = reader;
                waits[count++] = reader->event.get();
            }
        }
        DWORD left = INFINITE;
        if (timeoutMs >= 0) {
            // Rounded up, so a wait is never cut short by less than one millisecond. Example:
            // timeoutMs 0 gives 0 and polls once.
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            left = static_cast<DWORD>(std::max<long long>(rest.count(), 0));
        }
        const DWORD ready = WaitForMultipleObjects(count, waits, FALSE, left);
        if (ready == WAIT_OBJECT_0) {
            // What the child wrote before it ended; a grandchild that keeps
            // the pipe open is not waited for.
            for (Reader* reader : captured) {
                if (!reader) continue;
                // Takes every read that can finish now and stops at the first one still pending,
                // so the end of the child is never held up by a pipe that stays open.
                for (;;) {
                    reader->arm(sinkOf(reader));
                    if (!reader->collect(sinkOf(reader))) break;
                }
            }
            return reap();
        }
        if (ready > WAIT_OBJECT_0 && ready < WAIT_OBJECT_0 + count) {
            Reader* reader = waiting[ready - WAIT_OBJECT_0];
            reader->collect(sinkOf(reader));
        } else if (ready == WAIT_FAILED) {
            return reap();
        }
        // The loop goes on after each piece of output until the process ends or the deadline
        // passes.
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
    }
}

bool Child::write(std::string_view text) {
    while (!text.empty()) {
        if (!handles_ || !handles_->input) return false;
        DWORD written = 0;
        // Chunks of at most 1 MiB. The anonymous pipe blocks until the child reads, and a failure
        // means the child has closed its end.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        if (!WriteFile(handles_->input.get(), text.data(), chunk, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

void Child::closeInput() {
    // Closing our write end gives the child end-of-file on its standard input.
    if (handles_) handles_->input.reset();
}

std::optional<std::string> Child::readLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto sink = [this](std::string_view bytes) { pending_.append(bytes); };
    for (;;) {
        // A complete line already buffered is returned first, without its LF and any CR before it.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        // Only Pipe output is read here. nullopt also covers a closed pipe, and an unfinished last
        // line then stays in pending_.
        if (!handles_ || !outputPiped_) return std::nullopt;
        Reader& reader = handles_->output;
        const std::size_t before = pending_.size();
        reader.arm(sink);
        // New data may hold a line feed, so the search runs again before any wait.
        if (pending_.size() != before) continue;
        if (!reader.open()) return std::nullopt;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        // Waits on the read event for at most the time left, and the loop then looks for a line
        // again.
        if (WaitForSingleObject(reader.event.get(), static_cast<DWORD>(left)) == WAIT_OBJECT_0) reader.collect(sink);
    }
}

void Child::signal(int number) {
    if (pid_ <= 0 || !handles_) return;
    // No signals here: the whole job ends at once, with the status a signal
    // would have left on Linux.
    const UINT status = 128 + static_cast<UINT>(number);
    // Ending the job ends the child and everything it started; the process alone is ended only
    // when there is no job or job termination fails.
    if (handles_->job && TerminateJobObject(handles_->job.get(), status)) return;
    if (!ended_ && handles_->process) TerminateProcess(handles_->process.get(), status);
}

void Child::terminate() { signal(15); }

void Child::kill() {
    if (pid_ <= 0) return;
    signal(9);
    // Waits with no limit, so the child has ended and been reaped when kill returns.
    await(-1);
}

void Child::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    terminate();
    if (!wait(grace)) signal(9);
    // kill runs in every case, so the child has ended and been reaped when stop returns, whether
    // or not it stopped within the grace time.
    kill();
}

void Child::release() {
    // Left open on purpose, the job too: what it holds runs on.
    (void)handles_.release();
    // pid_ 0 keeps the destructor from killing the child. If the job was made with endWithParent,
    // it still ends what it holds once our process exits and the system closes its handles.
    pid_ = 0;
}

}  // namespace sys
