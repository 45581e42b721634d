// The output members of the work generators.

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/VocabulaireOuvrage.h"

void XMLGenerateurOuvrageImpl::GenereHTMLTexteEntreBaliseSiADuContenu(UniChaine const &ouvrante,
                                                                      UniChaine const &texte,
                                                                      UniChaine const &fermante)
{
    // An empty text writes nothing at all, so no empty pair of tags is left. Only the text is
    // escaped; the two tags must come as finished markup.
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

UniChaine XMLGenerateurOuvrageImpl::DonneAttributXMLLangue(eLangue langue)
{
    // Any language but English gets "fr", the invalid one included.
    return langue == eLangue::Anglais ? UniChaine(u"en") : UniChaine(u"fr");
}

UniChaine const &XMLGenerateurOuvrageImpl::LangueHrefSelonLangue(eLangue langue)
{
    return NomLangue::CodeISO(langue);
}
