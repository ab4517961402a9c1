// libFuzzer target for the offset file read for a chunk range: the input is the map's offset
// file "<map name>Offset.txt", and the layer text holds the placeholder of the marked range, so
// the bounds read from the file replace it. With the first input byte odd the layer text is the
// input's first line instead (the rest being the file), which lets a bound's text and the layer
// text meet. The placeholder must be gone from the result, unless a bound read from the file
// spells a piece of it itself.

#include "fuzz_interface_folder.h"
#include "jobs/chunk_range.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ravelin::fuzzing::makePrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string layer = "folder \"World1\" name \"m\" normal rectangle fileminx filemaxx fileminz filemaxz ";
    std::string_view file = input;
    if (size > 0 && (data[0] & 1) != 0) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        layer.assign(input.substr(1, end > 0 ? end - 1 : 0));
        file = end < input.size() ? input.substr(end + 1) : std::string_view();
    }
    ravelin::fuzzing::writeWhole(ravelin::fuzzing::privateFolder() / "mOffset.txt",
                                 reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    const std::optional<std::string> result =
        ravelin::loadchunkcoordsfromfile(layer, "m", ravelin::fuzzing::privateFolder());
    if (!result) std::abort(); // the file was written just now, so it can be read
    if (file.find("filem") == std::string_view::npos &&
        result->find(ravelin::kMarkedRangePlaceholder) != std::string::npos)
        std::abort();
    return 0;
}
