// The output members of the work generators.

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/VocabulaireOuvrage.h"

void XMLGenerateurOuvrageImpl::GenereHTMLTexteEntreBaliseSiADuContenu(UniChaine const &ouvrante,
                                                                      UniChaine const &texte,
                                                                      UniChaine const &fermante)
{
    if (texte.EstVide())
        return;
    xml += ouvrante;
    xml += EchappeTexteExterne(texte);
    xml += fermante;
}

void XMLGenerateurOuvrageImpl::GenereHTMLBaliseOuvranteFermanteSi(UniChaine const &balise, bool si)
{
    if (si)
        xml += balise;
}

void XMLGenerateurOuvrageImpl::GenereXMLLstMarque(std::list<Marque> const &marques, eLangue, uint32_t nbMax)
{
    UniChaine liste;
    uint32_t n = 0;
    for (Marque const &marque : marques) {
        if (n >= nbMax)
            break;
        if (marque.cachee)
            continue;
        liste += DonneXMLDebutMarque(marque);
        liste += EchappeTexteExterne(marque.texte);
        liste += UniChaine(vocabulaireouvrage::kFinMarque);
        ++n;
    }
    if (n == 0)
        return;
    xml += kDebutListeMarque;
    xml += liste;
    xml += kFinListeMarque;
}

UniChaine XMLGenerateurOuvrageImpl::DonneAttributXMLLangue(eLangue langue)
{
    return langue == eLangue::Anglais ? UniChaine(u"en") : UniChaine(u"fr");
}
