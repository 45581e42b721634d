// The WordPiece tokenizer's binary vocabulary read from any bytes, then a fixed
// text tokenised with it. A damaged vocabulary is refused with
// ErreurDeserialisation, before any allocation that its counts would size.

#include <string>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "fuzz/JetoniseursFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/models/JetoniseurWP.h"

fuzz::Graines fuzz::FaisGraines()
{
    std::string const v = fuzz::FaisVocabulaireWordpiece();
    return {v, v.substr(0, v.size() / 2), AnalyseNeuronale::JetoniseurWordpiece::OctetsVocabulaire({})};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    try {
        AnalyseNeuronale::JetoniseurWordpiece const j(
            fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille), ".bin"), true,
            nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
        fuzz::VerifieJetons(j, nbk::ChaineN(u"Le chat, les chats\u00A0: l\u2019\u00E9t\u00E9 <sep> achats."));
        j.IdJetonVirgule();
        j.JetonPointsDeSuspension();
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
        // refused
    }
    return 0;
}
