#include "kit/media/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// A progressive file needs a dozen scans; thousands of tiny ones only burn time.
constexpr int kMaxScans = 100;

// libjpeg's default error handler ends the process; every error and every warning (which
// only ever means damaged data) leaves through this jump buffer instead.
// `errors` comes first, so the pointer libjpeg hands back leads to the whole job.
struct JpegJob {
    jpeg_error_mgr errors{};
    std::jmp_buf jump;
    jpeg_decompress_struct info{};
    jpeg_progress_mgr progress{};
};

JpegJob& job_of(j_common_ptr info) { return *reinterpret_cast<JpegJob*>(info->err); }

[[noreturn]] void on_error(j_common_ptr info) { std::longjmp(job_of(info).jump, 1); }

void on_message(j_common_ptr info, int level) {
    constexpr int kWarningLevel = -1;
    if (level == kWarningLevel) std::longjmp(job_of(info).jump, 1);
}

void on_progress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        std::longjmp(job_of(info).jump, 1);
}

// Holds no object that needs destroying: a longjmp may leave it from inside libjpeg.
bool run_decoder(JpegJob& job, Bytes data, Picture& picture) {
    jpeg_decompress_struct& info = job.info;
    info.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = on_error;
    job.errors.emit_message = on_message;
    job.progress.progress_monitor = on_progress;
    if (setjmp(job.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &job.progress;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (!picture_side_allowed(info.image_width) || !picture_side_allowed(info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    picture = make_picture(static_cast<int>(info.output_width),
                           static_cast<int>(info.output_height), false);
    const size_t stride = size_t{info.output_width} * kRgbaBytes;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<Picture> decode_jpeg(Bytes data) {
    if (data.empty()) return std::nullopt;
    JpegJob job;
    Picture picture;
    if (!run_decoder(job, data, picture)) return std::nullopt;
    return picture;
}
