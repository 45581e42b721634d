#pragma once

// The phonetic search of a real language module: the words whose staged
// transcription has the key of the searched one (phonetique.<langue>.qph), each
// as the dictionary form of its word spelled as the transcribed form. One
// searcher per call, so that concurrent look-ups never share one.

#include <memory>

#include "libparlance/phonetics/RecherchePhonetique.h"
#include "libcorekit/settings/DLocale.h"

class InterfaceRovavoImpl;

namespace lexique {
class Lexique;
} // namespace lexique
namespace phonetique {
class FichierPhonetique;
} // namespace phonetique

namespace modules {

class RecherchePhonetiqueLexique : public RecherchePhonetique {
public:
    // The file, the lexicon and the interface stay the caller's and outlive this.
    RecherchePhonetiqueLexique(phonetique::FichierPhonetique const &fichier, lexique::Lexique const &lexique,
                               InterfaceRovavoImpl &interface, eLangue langue);
    ChercheurPhonetique *PreteChercheur() override;
    void RendsChercheur(ChercheurPhonetique *chercheur) override;

private:
    phonetique::FichierPhonetique const &fichier;
    lexique::Lexique const &lexique;
    InterfaceRovavoImpl &interface;
    eLangue langue;
};

} // namespace modules
