// The phonetic dictionary: its index and form table opened on any bytes, then
// the words of every key looked up, displayed and named as audio files.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/text/IndexFormePourNoForme.h"

namespace {

// The code of the written forms, the same for the seeds and the runs.
nbk::CodeHuffmanCalculUniChaine &Code()
{
    static auto *code = [] {
        auto *c = new nbk::CodeHuffmanCalculUniChaine;
        c->CalculCodeAvecDonnees(nbk::ChaineN(u"chevalmer\u00E9\u00E8 '\u2019aeiou"));
        return c;
    }();
    return *code;
}

class DicoFuzz : public dicophono::IndexDicoPhonetique {
public:
    using IndexDicoPhonetique::IndexDicoPhonetique;

protected:
    bool ListeFlexionsEntiere(uint32_t noTest) const override { return noTest != 0; }
    dicophono::UtilitairePhonetique const *DonneUtilitairePhonetique() const override { return nullptr; }
};

using Entree = dicophono::IndexationPhonetisation::Entree;

dicophono::IndexationPhonetisation::Valeur V(uint32_t forme, uint8_t variante, char16_t const *ecrite)
{
    dicophono::IndexationPhonetisation::Valeur v;
    v.noForme = forme;
    v.indiceVariante = variante;
    v.formeEcrite = nbk::ChaineN(ecrite);
    return v;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    std::vector<std::u16string> const formes{u"", u"b\u00F4Zur", u"la fij", u"pa[r]ti", u"S(e)val", u"a_b"};
    for (int tour = 0; tour < 3; ++tour) {
        nbk::ListeT<Entree> entrees;
        for (uint32_t mot = 1; mot < 10u + 30u * static_cast<uint32_t>(tour); ++mot) {
            nbk::ListeT<dicophono::IndexationPhonetisation::Valeur> valeurs;
            valeurs.Ajoute(V(mot % 6, static_cast<uint8_t>(mot % 8), mot % 3 == 0 ? u"m\u00E8re" : u""));
            if (tour == 2)
                for (int k = 0; k < 8; ++k)
                    valeurs.Ajoute(V(static_cast<uint32_t>(k) % 6, 0, u""));
            entrees.Ajoute(Entree{{mot, static_cast<uint8_t>(mot % 3), static_cast<uint8_t>(mot % 4)}, valeurs});
        }
        nbk::TamponMemoire t;
        nbk::CodeHuffmanCalculUniChaine statistiques;
        dicophono::IndexationPhonetisation::CompileEtEcris(entrees, t, statistiques, Code());
        EcrivainIndexFormePourNoForme::Ecris(t, formes);
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // A block of exactly the input's size: any read past it is caught.
    std::unique_ptr<char[]> copie(new char[taille ? taille : 1]);
    std::memcpy(copie.get(), donnees, taille);
    std::unique_ptr<DicoFuzz> dico;
    try {
        dico = std::make_unique<DicoFuzz>(new nbk::TamponMemoire(copie.get(), taille, false), &Code());
    } catch (nbk::exceptions::TableNonValide const &) {
        return 0;
    }
    ContextePerso const &contexte = fuzz::Contexte();
    dicophono::IndexationPhonetisation const &index = dico->DonneIndexation();
    uint64_t const n = index.DonneNbClefs();
    // The first keys, and the words around the middle of the bisection.
    for (uint64_t i = 0; i < n && i < 24; ++i) {
        uint32_t const mot = index.PositionneALaIemeClefEtLis(i).noMot;
        dicophono::IndexationPhonetisation::ListeInfos infos;
        dico->InfosPhonetisationPourNoMot(contexte, mot, infos, false, true, 3);
        dico->InfosPhonetisationPourNoMotContientFlexion(contexte, mot, infos, false, true, 0,
                                                         nbk::ListeC<unsigned char>{2, 0, 1});
        rdico::typFlexionRegion flexions[10] = {};
        flexions[0].octets[0] = 1;
        flexions[1].octets[0] = 255;
        dico->InfosPhonetisationPourNoMotFlexions(contexte, mot, i % 2, flexions, nbk::ChaineN(u"m\u00E8re"), infos,
                                                  false, true, 1);
        if (i < 4) {
            nbk::ListeT<dicophono::PhonetisationAffichage> affichage;
            dico->PhonetisationsPourNoMot(contexte, mot, affichage, false, dicophono::SyllabationFR::Commun(), 2);
        }
    }
    if (n > 0) {
        dicophono::IndexationPhonetisation::ListeInfos infos;
        dico->InfosPhonetisationPourNoMot(contexte, index.PositionneALaIemeClefEtLis(n / 2).noMot, infos, false, true, 0);
        dico->InfosPhonetisationPourNoMot(contexte, index.PositionneALaIemeClefEtLis(n - 1).noMot + 1, infos, false,
                                          true, 0);
    }
    return 0;
}
