#include "framework/view_fit.h"

ViewFit FitView(float deviceWidth, float deviceHeight, float designWidth, float designHeight) {
    const float sx = deviceWidth / designWidth;
    const float sy = deviceHeight / designHeight;
    ViewFit fit{sy > sx ? sy : sx, 0, 0, 0, 0};
    fit.width = deviceWidth / fit.scale;
    fit.height = deviceHeight / fit.scale;
    if (fit.width < kMinVisibleWidth && deviceWidth > 0) {
        // Too narrow: the minimum width fills the window's width, the whole virtual height shows, bars above and below.
        fit.scale = deviceWidth / kMinVisibleWidth;
        fit.width = kMinVisibleWidth;
        fit.height = designHeight;
        fit.top = (deviceHeight - designHeight * fit.scale) * 0.5f;
    } else if (fit.height < kMinVisibleHeight && deviceHeight > 0) {
        // Too wide: the minimum height fills the window's height, the whole virtual width shows, bars at the sides.
        fit.scale = deviceHeight / kMinVisibleHeight;
        fit.height = kMinVisibleHeight;
        fit.width = designWidth;
        fit.left = (deviceWidth - designWidth * fit.scale) * 0.5f;
    }
    return fit;
}
