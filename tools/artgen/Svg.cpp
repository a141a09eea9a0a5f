/*
 * Turns SVG files into pixels on a Canvas. A draw request is made into a full path, which finds a
 * parsed handle in the cache or is parsed on the spot. librsvg then renders it onto a temporary
 * Cairo surface as large as the canvas, and the pixels are blended over one by one with the look
 * applied. The cache owns the handles until the object is destroyed, and each requested path is
 * recorded even when loading fails.
 */
#include "Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>

namespace artgen {

namespace {

std::string absolute(const std::string& path)
{
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    // Folding "art/../svg/a.svg" into "art/svg/a.svg"'s plain form, without dot parts, lets
    // different spellings of a path share one cache key.
    return ec ? path : full.lexically_normal().string();
}

} // namespace

SvgFiles::SvgFiles(std::string baseDir) : _baseDir(std::move(baseDir)) {}

SvgFiles::~SvgFiles()
{
    for (auto& h : _handles) {
        if (h.second) {
            g_object_unref(h.second);
        }
    }
}

// The returned handle is borrowed from the map, so callers must not unref it. Null means failure,
// with error filled in.
RsvgHandle* SvgFiles::load(const std::string& full, std::string& error)
{
    // Recorded before anything can fail, so a missing file still counts as an input.
    _used.insert(full);
    auto found = _handles.find(full);
    if (found != _handles.end()) {
        if (!found->second) {
            error = full + ": not a readable SVG (see above)";
        }
        return found->second;
    }
    GError* gerr = nullptr;
    RsvgHandle* handle = nullptr;
    if (!std::filesystem::is_regular_file(full)) {
        error = full + ": SVG file not found";
    } else {
        handle = rsvg_handle_new_from_file(full.c_str(), &gerr);
        if (!handle) {
            error = full + ": not a readable SVG: " + (gerr ? gerr->message : "unknown error");
        }
    }
    if (gerr) {
        g_error_free(gerr);
    }
    if (handle) {
        // A document that claims no area would draw nothing without a word.
        gdouble w = 0, h = 0;
        gboolean hasSize = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
        gboolean hasViewBox = FALSE;
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &box);
        bool sized = (hasSize && w > 0 && h > 0) || (hasViewBox && box.width > 0 && box.height > 0);
        if (!sized) {
            error = full + ": the SVG has neither a size nor a viewBox";
            g_object_unref(handle);
            handle = nullptr;
        }
    }
    // Failures are kept as null, so a bad file is not parsed again.
    _handles[full] = handle;
    return handle;
}

bool SvgFiles::draw(Canvas& canvas, const std::string& path, float x, float y, float w, float h, const SvgLook& look,
    std::string& error)
{
    std::string full = absolute(path.empty() || path[0] == '/' ? path : _baseDir + "/" + path);
    RsvgHandle* handle = load(full, error);
    if (!handle) {
        return false;
    }
    // The negated test also turns away NaN, which a plain "w <= 0" would let through.
    if (!(w > 0 && h > 0)) {
        error = full + ": the box to draw it in is empty";
        return false;
    }
    int cw = canvas.width(), ch = canvas.height();
    // Matching the canvas size lets the box keep its canvas coordinates; whatever falls outside is
    // clipped.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        error = full + ": no memory for a " + std::to_string(cw) + " x " + std::to_string(ch) + " picture";
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{x, y, w, h};
    GError* gerr = nullptr;
    gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    cairo_destroy(cr);
    if (!drawn) {
        error = full + ": cannot draw the SVG: " + (gerr ? gerr->message : "unknown error");
        if (gerr) {
            g_error_free(gerr);
        }
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB words; the canvas blends
    // premultiplied colour too, so the pixels go over as they are.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int py = 0; py < ch; ++py) {
        for (int px = 0; px < cw; ++px) {
            std::uint32_t word;
            // Rows are found by stride, which may exceed 4 * cw. The word 0x80400000 gives a = 128
            // and r = 64, about 0.50 and 0.25.
            std::memcpy(&word, data + static_cast<size_t>(py) * stride + static_cast<size_t>(px) * 4, 4);
            std::uint32_t a = word >> 24;
            if (a == 0) {
                continue;
            }
            Colour c{((word >> 16) & 0xff) / 255.0f, ((word >> 8) & 0xff) / 255.0f, (word & 0xff) / 255.0f, a / 255.0f};
            if (look.grey) {
                // Opaque pure red becomes 0.30 * 0.8 = 0.24. The weights add up to 1, so the grey
                // stays below alpha and the colour remains validly premultiplied.
                float luma = (0.30f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.8f;
                c.r = c.g = c.b = luma;
            }
            float o = look.opacity < 0.0f ? 0.0f : (look.opacity > 1.0f ? 1.0f : look.opacity);
            // Fading must scale the colour along with alpha, because the colour is already
            // multiplied by it.
            canvas.blendPremultiplied(px, py, Colour{c.r * o, c.g * o, c.b * o, c.a * o});
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

} // namespace artgen
