#include "base/state_migration.h"

#include <filesystem>
#include <system_error>

namespace app {

bool MigrateStateFile(const std::string& target, const std::vector<std::string>& sources) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (target.empty() || fs::exists(target, ec)) return false;
    for (const std::string& source : sources) {
        if (!fs::is_regular_file(source, ec)) continue;
        fs::create_directories(fs::path(target).parent_path(), ec);
        return fs::copy_file(source, target, ec);
    }
    return false;
}

}  // namespace app
