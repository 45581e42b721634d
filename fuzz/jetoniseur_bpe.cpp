// The byte-level BPE tokenizer's three text files taken from the input (the
// vocabulary, the byte table and the merges, separated by bytes 0x01), then a
// tokenisation of the input's fourth part. Damaged files are refused at
// construction with the library's exceptions; a tokenizer that was built keeps
// every token inside the text.

#include <string>

#include "fuzz/GraineFuzz.h"
#include "fuzz/JetoniseursFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/models/JetoniseurBPE.h"

fuzz::Graines fuzz::FaisGraines()
{
    DonneesBPEFuzz const d = FaisDonneesBPE();
    std::string const base = d.vocabulaire + "\x01" + d.octets + "\x01" + d.fusions + "\x01";
    return {base + "le chat's chats, l\xE2\x80\x99\xC3\xA9t\xC3\xA9 <sep>!", base + "<sep> les  chats .<sep><sep>",
            base, d.vocabulaire + "\x01" + d.octets.substr(0, 100) + "\x01" + d.fusions + "\x01le"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::vector<std::string_view> const p =
        fuzz::Parties(std::string_view(reinterpret_cast<char const *>(donnees), taille), 4);
    try {
        AnalyseNeuronale::JetoniseurBPE const j(fuzz::FichierJetoniseur(0, p[0]), false, fuzz::FichierJetoniseur(1, p[1]),
                                                fuzz::FichierJetoniseur(2, p[2]), nbk::ChaineN(u"<unk>"),
                                                nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
        fuzz::VerifieJetons(j, nbk::ChaineN(p[3].data(), nbk::ChaineN::kCodageUTF8, p[3].size()));
    } catch (nbk::exceptions::Exception const &) {
        // refused at construction
    }
    return 0;
}
