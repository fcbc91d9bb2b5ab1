/*
 * Wraps file and directory operations so that failures of the file system come back as false or an
 * empty optional. Each call passes its paths through NormalizePath first, and none keeps state
 * between calls.
 */
#include "stages/JFileMgr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string JFileMgr::NormalizePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

bool JFileMgr::File_Exist(std::string_view path) {
    // The error_code overload reports failure without throwing; here an error simply reads as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(NormalizePath(path), ec);
}

bool JFileMgr::File_Create(std::string_view path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(NormalizePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool JFileMgr::File_Create_String(std::string_view path, std::string_view text) {
    std::ofstream out(NormalizePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The three mark bytes come first, and File_Read_String returns them with the text, so a
    // reader must expect them.
    out << "\xEF\xBB\xBF" << text;
    return static_cast<bool>(out);
}

std::optional<std::string> JFileMgr::File_Read_String(std::string_view path) {
    std::ifstream in(NormalizePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool JFileMgr::File_Delete(std::string_view path) {
    std::error_code ec;
    // False also when nothing was there to delete.
    return fs::remove(NormalizePath(path), ec);
}

bool JFileMgr::File_Move(std::string_view from, std::string_view to) {
    std::error_code ec;
    fs::rename(NormalizePath(from), NormalizePath(to), ec);
    return !ec;
}

bool JFileMgr::Directory_Exist(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(NormalizePath(path), ec);
}

bool JFileMgr::Directory_Create(std::string_view path) {
    std::error_code ec;
    fs::create_directories(NormalizePath(path), ec);
    // create_directories returns false for a directory that already exists, so its result is
    // ignored and the directory itself is checked.
    return !ec && Directory_Exist(path);
}
