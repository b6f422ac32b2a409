/*
 * Recognises JPEG files by their first bytes and decodes them row by row into an SDL surface
 * through libjpeg. libjpeg reports fatal errors through a callback that must not return, so a
 * failure during the decode jumps back to one cleanup point in DecodeJpeg. That point releases the
 * decoder, the file and the surface and hands the message to the caller.
 */
#include "platform/sdl/JpegDecode.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace platform {
namespace {

// manager has to stay the first member: Fail gets a pointer to it and casts that back to the whole
// struct.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void Ignore(j_common_ptr) {}

// 32-bit ARGB as the bytes lie in memory.
constexpr J_COLOR_SPACE kArgbBytes = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

}  // namespace

bool LooksLikeJpeg(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    unsigned char start[3] = {};
    const bool jpeg =
        std::fread(start, 1, 3, file) == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
    std::fclose(file);
    return jpeg;
}

SDL_Surface* DecodeJpeg(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path;
        return nullptr;
    }
    // Nothing with a destructor lives between setjmp and a jump back to it.
    jpeg_decompress_struct info;
    Errors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Fail;
    errors.manager.output_message = Ignore;
    SDL_Surface* volatile surface = nullptr;
    // setjmp gives 0 at first and 1 after Fail has jumped here. surface is volatile because it
    // changes after setjmp and its value would otherwise be indeterminate here; it is still null
    // when the failure came before the allocation.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        SDL_FreeSurface(surface);
        error = errors.message;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Has to follow jpeg_read_header, which sets the default output colour space, and precede
    // jpeg_start_decompress, which fixes the conversion.
    info.out_color_space = kArgbBytes;
    jpeg_start_decompress(&info);
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        error = SDL_GetError();
        return nullptr;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPLE*>(surface->pixels) + info.output_scanline * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return surface;
}

}  // namespace platform
