/*
 * Defines the single window handle, null until process entry sets it.
 */
#include "base/window.h"

namespace app {
GLFWwindow* window = nullptr;
}
