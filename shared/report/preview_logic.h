// The preview's arithmetic, apart from its window: thumbnail layout in
// dialog units, navigation and the page texts.
#pragma once

#include <QRect>
#include <QString>

#include <algorithm>
#include <vector>

namespace rpt::preview {

// Boxes of across x down thumbnails in a window of w x h dialog units
// for pages of the given aspect ratio (height / width).
inline std::vector<QRect> thumbLayout(int w, int h, int across, int down, double ratio) {
    int sepX = across * 3 - 1, sepY = down * 3 - 1;
    int tw = (w - sepX) / across, th = (h - 18 - sepY) / down;
    if (ratio > double(th) / std::max(1, tw)) tw = int(th / ratio);
    else th = int(tw * ratio);
    std::vector<QRect> out;
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) out.emplace_back(1 + c * (tw + 3), 1 + r * (th + 3), tw, th);
    return out;
}

// The page shown by thumbnail k (1-based), 0 when it is beyond the last.
inline int thumbPage(int current, int k, int count) {
    int p = current + k - 1;
    return p <= count ? p : 0;
}

inline int nextPage(int current, int thumbs, int count, bool zoomed) {
    if (zoomed) return current < count ? current + 1 : current;
    return current + thumbs <= count ? current + thumbs : current;
}
inline int previousPage(int current, int thumbs, bool zoomed) {
    if (zoomed) return current > 1 ? current - 1 : current;
    return std::max(1, current - thumbs);
}
inline bool nextEnabled(int current, int thumbs, int count) { return count > 1 && current + thumbs <= count; }
inline bool previousEnabled(int current, int count) { return count > 1 && current > 1; }

inline QString pageText(int current, int thumbs, int count) {
    if (thumbs < 2 || current == count) return QStringLiteral("Puslapis %1 iš %2").arg(current).arg(count);
    int last = std::min(current + thumbs - 1, count);
    return QStringLiteral("Puslapiai %1-%2 of %3").arg(current).arg(last).arg(count);
}

enum Zoom { NoZoom, PageWidth, Z50, Z75, Z100, Z120, Z150, Z200, Z300 };
inline double zoomRatio(Zoom z) {
    static const double r[] = {0, 0, 0.5, 0.75, 1.0, 1.2, 1.5, 2.0, 3.0};
    return r[z];
}
inline QString zoomText(Zoom z) {
    static const char* t[] = {"No Zoom",         "Didinama per plotį", "Didinama (50%)",  "Didinama (75%)", "Didinama (100%)",
                              "Didinama (120%)", "Didinama (150%)",    "Didinama (200%)", "Didinama (300%)"};
    return QString::fromUtf8(t[z]);
}

// The print options dialog's rules for its page entries.
inline void leaveFirst(int& first) {
    if (first == 0) first = 1;
}
inline void leaveLast(int& first, int& last) {
    if (first == 0) first = 1;
    if (last == 0) last = 1;
    if (last < first) last = first;
}

}  // namespace rpt::preview
