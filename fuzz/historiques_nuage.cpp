// The lexical field's cloud histories as the library's preferences give them
// back: any bytes cut into the stored strings (one a line, the first line the
// order text), read with every state factory registered. What was read is
// written again; that form must read back to the same histories and order,
// never more than the bound.

#include <string>
#include <vector>

#include "Quorvel/dictionaries/EtatChampLexical.h"
#include "Quorvel/dictionaries/HistoriquesNuage.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

ContextePerso &Contexte()
{
    static ContextePersoImpl contexte;
    return contexte;
}

std::string Graine(HistoriquesNuage const &h)
{
    std::string texte = to_string(h.DonneTexteOrdre());
    for (UniChaine const &t : h.DonneTextes())
        texte += "\n" + to_string(t);
    return texte;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    fuzz::Graines graines;
    HistoriquesNuage h;
    auto ajoute = [&h](uint32_t id, char16_t const *mot, char16_t const *filtre) {
        auto *const e = new EtatChampLexical;
        e->ChaineCourante = mot;
        e->FragmentEncoday = UniChaine(u"FRUA") + UniChaine(mot);
        e->ChaineRecherche = filtre;
        e->IdentificateurHistoriqueNavigationNuage = id;
        e->ModifieEtatsDevoilement()[3] = true;
        h.Ajoute(id, e);
    };
    ajoute(7, u"fichier", u"");
    ajoute(7, u"dossier", u"r|e:\\");
    ajoute(3000000000u, u"file", u"x");
    graines.push_back(Graine(h));
    // The older form: states joined without escapes, no order.
    graines.push_back("-2:" + to_string(EtatChampLexical().DonneXml()) + "|" + to_string(EtatChampLexical().DonneXml()));
    graines.push_back("1|2\n1:\n2:abc\nsans deux points\n99999999999:x");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    std::vector<UniChaine> textes;
    UniChaine ordre;
    std::size_t debut = 0;
    bool premiere = true;
    while (debut <= octets.size()) {
        std::size_t fin = octets.find('\n', debut);
        if (fin == std::string::npos)
            fin = octets.size();
        UniChaine ligne(octets.substr(debut, fin - debut), UniChaine::kCodageUTF8);
        if (premiere)
            ordre = ligne;
        else
            textes.push_back(ligne);
        premiere = false;
        debut = fin + 1;
    }
    HistoriquesNuage lus;
    lus.Lis(Contexte(), textes, ordre);
    if (lus.Taille() > HistoriquesNuage::kMaxHistoriques)
        __builtin_trap();
    std::vector<UniChaine> const ecrits = lus.DonneTextes();
    UniChaine const ordreEcrit = lus.DonneTexteOrdre();
    HistoriquesNuage relus;
    relus.Lis(Contexte(), ecrits, ordreEcrit);
    if (relus.DonneTextes() != ecrits || relus.DonneTexteOrdre() != ordreEcrit)
        __builtin_trap();
    return 0;
}
