#pragma once

// What the tokenizers' harnesses share: several files of the process's own
// written from parts of the input, small fixed data written by the project's
// writers, and the interval check every tokenisation must pass.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/models/Jetoniseur.h"
#include "libparlance/models/JetoniseurBPE.h"
#include "libparlance/models/JetoniseurWP.h"

namespace fuzz {

// The path of the process's file number k, holding these bytes.
inline UniChaine FichierJetoniseur(int k, std::string_view octets)
{
    char const *dossier = std::getenv("TMPDIR");
    std::string const chemin = std::string(dossier && *dossier ? dossier : "/tmp") + "/quorvel-fuzz-jetoniseur-" +
                               std::to_string(getpid()) + "-" + std::to_string(k);
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (!f)
        std::abort();
    if (!octets.empty() && std::fwrite(octets.data(), 1, octets.size(), f) != octets.size())
        std::abort();
    std::fclose(f);
    return UniChaine(chemin.c_str(), UniChaine::kCodageUTF8);
}

// The input cut at every byte 0x01, at most n parts (the last keeps the rest).
inline std::vector<std::string_view> Parties(std::string_view octets, std::size_t n)
{
    std::vector<std::string_view> parties;
    while (parties.size() + 1 < n) {
        std::size_t const p = octets.find('\x01');
        if (p == std::string_view::npos)
            break;
        parties.push_back(octets.substr(0, p));
        octets = octets.substr(p + 1);
    }
    parties.push_back(octets);
    while (parties.size() < n)
        parties.push_back({});
    return parties;
}

// The small BPE data of the seeds and of the text harness: our byte table, a few
// merges that build "le", " le", "chat", " chat", "les", "'s", and a vocabulary of
// their symbols.
struct DonneesBPEFuzz {
    std::string vocabulaire, octets, fusions;
};

inline DonneesBPEFuzz FaisDonneesBPE()
{
    auto const sym = [](std::string_view texte) {
        std::string s;
        for (char c : texte)
            s += to_string(nbk::ChaineN(AnalyseNeuronale::JetoniseurBPE::CaractereOctet(static_cast<unsigned char>(c))));
        return s;
    };
    DonneesBPEFuzz d;
    d.octets = AnalyseNeuronale::JetoniseurBPE::OctetsTableOctets();
    d.vocabulaire = "<s>\n<pad>\n</s>\n<unk>\n,\n.\n'\n";
    for (char const *mot : {"le", " le", "chat", " chat", "les", "'s", " ", "\xC3\xA9"}) {
        std::string const m = mot;
        d.vocabulaire += sym(m) + "\n";
        for (std::size_t k = 1; k < m.size(); ++k)
            d.fusions += sym(m.substr(0, k)) + " " + sym(m.substr(k, 1)) + "\n";
    }
    return d;
}

inline std::string FaisVocabulaireWordpiece()
{
    std::vector<nbk::ChaineN> chaines;
    for (char16_t const *c : {u"[PAD]", u"[UNK]", u"[CLS]", u"[SEP]", u"le", u"chat", u"##s", u"##at", u"ch", u",",
                              u".", u"'", u"\u2026", u"<sep>", u"\u00E9t\u00E9", u"a", u"##a"})
        chaines.push_back(nbk::ChaineN(c));
    return AnalyseNeuronale::JetoniseurWordpiece::OctetsVocabulaire(chaines);
}

// Every interval inside the text, tokens by ascending start; otherwise abort.
inline void VerifieJetons(AnalyseNeuronale::Jetoniseur const &j, nbk::ChaineN const &texte)
{
    for (bool bornes : {true, false}) {
        AnalyseNeuronale::Jetoniseur::ListeJetons r;
        j.Jetonise(r, AnalyseNeuronale::Jetoniseur::Textes{texte}, bornes);
        if (r.Taille() != 1)
            std::abort();
        int precedent = 0;
        for (AnalyseNeuronale::Jeton const &t : r[0]) {
            if (t.Debut() < precedent || t.Fin() < t.Debut() || static_cast<std::size_t>(t.Fin()) > texte.Longueur())
                std::abort();
            precedent = t.Debut();
        }
    }
}

} // namespace fuzz
