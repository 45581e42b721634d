// The writer of the optimised writers' test: writes its output and notes in the
// journal which program ran.
#include <filesystem>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    std::ofstream(argv[1]) << "datum\n";
    std::ofstream(argv[2], std::ios::app) << std::filesystem::read_symlink("/proc/self/exe").string() << '\n';
    return 0;
}
