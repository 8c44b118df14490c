#include "base/player_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/state_file.h"

namespace app {

int PlayerStateFile::Save(const String& text) {
    auto reportFailure = [this](const std::string& reason) {
        if (saveFailureReported) return;
        saveFailureReported = true;
        std::fprintf(stderr, "skarnfell: cannot save scores and settings to %s (%s); playing on with them in memory\n",
                     path.c_str(), reason.c_str());
    };
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
        reportFailure(ec.message());
        return -1;
    }
    errno = 0;
    int result = statefile::SaveStateFile(text, path.c_str());
    if (result != 0) reportFailure(errno ? std::strerror(errno) : "short write");
    return result;
}

String PlayerStateFile::Load() const { return statefile::LoadStateFile(path.c_str()); }

}  // namespace app
