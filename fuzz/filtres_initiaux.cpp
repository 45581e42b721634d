// The initial filters (tag pairs, excluded strings, e-mail quotations) on any
// text, with their parameters taken from the input: the first lines of the
// correction part name the tag pairs and the excluded strings.

#include "fuzz/FiltresFuzz.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libtextfilters/converters/ConvertisseurBalises.h"
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"
#include "libtextfilters/converters/ConvertisseurPourCourriels.h"

fuzz::Graines fuzz::FaisGraines()
{
    return fuzz::GrainesTextes({
        u"a{{b}}c $$x$$ abab",
        u"Bonjour\n> > citaton\n| autre\n >pas cite\r\nfin",
        u"x a\r\nb c de l\u2019eau Brenmar et Brenmar",
    }, u"{{\n}}\n$$\n$$\nab\na\nb\nl'eau");
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::EntreeFiltre const entree = fuzz::LisEntreeFiltre(donnees, taille);
    // The lines of the correction part: even lines open, odd lines close; the
    // same lines are the excluded strings, the e-mail ones from the third on.
    std::u16string_view const parametres = entree.correction.Chaine().Prete();
    nbk::ListeC<nbk::ChaineN> ouvrantes, fermantes;
    nbk::ListeT<UniChaine> exclues, vigimel;
    std::size_t debut = 0;
    int rang = 0;
    while (debut <= parametres.size() && rang < 16) {
        std::size_t fin = parametres.find(u'\n', debut);
        if (fin == std::u16string_view::npos)
            fin = parametres.size();
        nbk::ChaineN const ligne(parametres.substr(debut, fin - debut));
        (rang % 2 == 0 ? ouvrantes : fermantes).Ajoute(ligne);
        (rang >= 2 ? vigimel : exclues).Ajoute(UniChaine(ligne.Prete()));
        debut = fin + 1;
        ++rang;
    }
    ConvertisseurBalises balises(ouvrantes, fermantes);
    fuzz::VerifieRapports(balises, entree.texte);
    fuzz::VerifieChaines(balises, entree);
    ConvertisseurChainesExclues chaines(exclues, vigimel, (entree.options & 1) != 0, false);
    fuzz::VerifieRapports(chaines, entree.texte);
    fuzz::VerifieChaines(chaines, entree);
    ConvertisseurPourCourriels courriels((entree.options & 2) != 0);
    fuzz::VerifieRapports(courriels, entree.texte);
    fuzz::VerifieChaines(courriels, entree);
    return 0;
}
