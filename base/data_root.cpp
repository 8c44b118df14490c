#include "base/data_root.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#ifndef SKARNFELL_DATA_FROM_BIN
#error "the build names the installed data folder relative to the installed executable"
#endif

namespace app {

std::vector<std::string> DataRootCandidates(const std::string& executablePath) {
    std::vector<std::string> roots{"."};
    if (executablePath.empty()) return roots;
    const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
    roots.push_back(bin.lexically_normal().string());
    roots.push_back((bin / SKARNFELL_DATA_FROM_BIN).lexically_normal().string());
    return roots;
}

std::optional<std::string> ChooseDataRoot(const std::string& executablePath,
                                          const std::function<bool(const std::string&)>& isDirectory) {
    for (const std::string& root : DataRootCandidates(executablePath))
        if (isDirectory(root + "/data")) return root;
    return std::nullopt;
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace app
