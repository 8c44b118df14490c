#pragma once
// Asset names resolve into the data folder through the "marmo://" schemes.
#include <cstdio>
#include <string>

#include "base/text.h"

// "common/icons.png" -> "marmo://data/common/icons.png"; full paths and "./" or "/" paths stay as they are.
String FixDataPath(const String& path);
// The folder that holds data/, internal/ and external/ ("." until set: the current folder). Chosen once at start.
void SetDataRoot(const std::string& folder);
const std::string& DataRoot();
// Opens a path, resolving marmo://data/, marmo://internal/ and marmo://external/ to folders of the data root; any
// other marmo:// folder gives null. The caller closes the file.
std::FILE* fopenFile(const String& path, const String& mode);
