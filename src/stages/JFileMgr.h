#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small file layer under DataManager. Every path may use backslashes; they are read
// as slashes.
class JFileMgr {
public:
    JFileMgr() = delete;

    static bool File_Exist(std::string_view path);
    static bool File_Create(std::string_view path, const std::vector<uint8_t>& bytes);
    // Writes the text as UTF-8 with a byte-order mark.
    static bool File_Create_String(std::string_view path, std::string_view text);
    // The whole file; nothing when it cannot be read.
    static std::optional<std::string> File_Read_String(std::string_view path);
    static bool File_Delete(std::string_view path);
    static bool File_Move(std::string_view from, std::string_view to);
    static bool Directory_Exist(std::string_view path);
    static bool Directory_Create(std::string_view path);

    static std::string NormalizePath(std::string_view path);
};
