#include "editor-win32/png_export.h"

#include <windows.h>

#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace l5::stand_in {
namespace {

// Releases a COM interface when it goes.
template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p != nullptr) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

void Check(HRESULT result, const char* step) {
  if (FAILED(result)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string("Не удалось сохранить рисунок в PNG (") + step + ", код " +
                             code + ")");
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& pixels, int width,
                                    int height) {
  // The thread may have COM already, in any model; only what is begun here
  // is ended here.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  struct Uninitialise {
    bool needed;
    ~Uninitialise() {
      if (needed) CoUninitialize();
    }
  } uninitialise{SUCCEEDED(com)};

  std::vector<std::uint8_t> bytes;
  {
    Com<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)),
          "кодек");
    Com<IStream> stream;
    Check(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "память");
    Com<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), "кодировщик");
    Check(encoder->Initialize(stream.p, WICBitmapEncoderNoCache), "кодировщик");
    Com<IWICBitmapFrameEncode> frame;
    Check(encoder->CreateNewFrame(&frame, nullptr), "кадр");
    Check(frame->Initialize(nullptr), "кадр");
    Check(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), "размер");
    // Opaque: the screen's pixels carry no opacity of their own.
    std::vector<std::uint32_t> opaque(pixels);
    for (std::uint32_t& pixel : opaque) pixel |= 0xFF000000u;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    Check(frame->SetPixelFormat(&format), "формат");
    if (format != GUID_WICPixelFormat32bppBGRA) Check(E_FAIL, "формат");
    Check(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                             static_cast<UINT>(opaque.size() * 4),
                             reinterpret_cast<BYTE*>(opaque.data())),
          "точки");
    Check(frame->Commit(), "кадр");
    Check(encoder->Commit(), "файл");
    STATSTG stat{};
    Check(stream->Stat(&stat, STATFLAG_NONAME), "память");
    bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    Check(stream->Seek(start, STREAM_SEEK_SET, nullptr), "память");
    ULONG read = 0;
    Check(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), "память");
    bytes.resize(read);
  }
  return bytes;
}

}  // namespace l5::stand_in
