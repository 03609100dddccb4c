// skingen: draws the internal skin Tideglaze and packs it.
//   skingen OUTDIR          writes Master.bmp, ButtonHuge.bmp, Options.dat,
//                           Tideglaze.kvz and preview.png into OUTDIR
//   skingen --check FILE    exits 1 unless FILE equals the package made now
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ImageFiles.h"
#include "MasterArt.h"
#include "OptionsDat.h"
#include "Preview.h"
#include "skin/packwriter/acSkinPackWriter.h"

namespace {

using skingen::Bytes;

// The byte images one run produces; the package carries the other three as its members.
struct Skin {
    Bytes master, huge, options, package;
};

Skin Build() {
    Skin skin;
    // Everything is drawn and encoded anew on each call, and Check relies on this to compare a
    // committed file with what the current code makes.
    skin.master = skingen::EncodeBmp8(skingen::DrawMaster());
    skin.huge = skingen::EncodeBmp8(skingen::DrawButtonHuge());
    const std::string text = skingen::OptionsText();
    // The options text is copied byte for byte, with no terminator.
    skin.options.assign(text.begin(), text.end());
    // The options member first, then the images, as the player's skin has them.
    skin.package = zz::skin::WritePackage(
        {{"Options.dat", skin.options}, {"ButtonHuge.bmp", skin.huge}, {"Master.bmp", skin.master}});
    return skin;
}

void Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open or a short write leaves the stream failed; the exception thrown here reaches
    // main, which reports it and exits with 1.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

int Check(const std::filesystem::path& committed) {
    std::ifstream in(committed, std::ios::binary);
    // A file that cannot be opened reads as zero bytes instead of throwing, so it ends as a
    // mismatch unless the package is empty too.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes == Build().package) {
        std::printf("skingen: %s matches the generated package\n", committed.string().c_str());
        return 0;
    }
    std::fprintf(stderr, "skingen: %s differs from the generated package; run skingen to refresh it\n",
                 committed.string().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Exactly three arguments starting with --check select the check, and any other count
        // except two is a usage error. The exit codes are 0 for a match or a finished write, 1 for
        // a mismatch or an exception, and 2 for usage.
        if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]);
        if (argc != 2) {
            std::fprintf(stderr, "usage: skingen OUTDIR | skingen --check FILE\n");
            return 2;
        }
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        const Skin skin = Build();
        Write(dir / "Master.bmp", skin.master);
        Write(dir / "ButtonHuge.bmp", skin.huge);
        Write(dir / "Options.dat", skin.options);
        Write(dir / "Tideglaze.kvz", skin.package);
        Write(dir / "preview.png",
              skingen::EncodePng(skingen::DrawPreview(skingen::DrawMaster(), skingen::DrawButtonHuge())));
        std::printf("skingen: package %zu bytes\n", skin.package.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skingen: %s\n", e.what());
        return 1;
    }
}
