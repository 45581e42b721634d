// Whether an article is one the filter refuses: by the categories it links to
// and the portals it names, unless its title is exempt.

#include <exception>
#include <string>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"
#include "libcorekit/markup/ExpressionReguliere.h"

namespace articleparser {
namespace {

nbk::ExpressionReguliere const &MotifTitre()
{
    static nbk::ExpressionReguliere const motif(nbk::ChaineN(u"id=\"firstHeading\"[^>]+>([^<]+)"));
    return motif;
}

// The French edition links its categories as "Catégorie:", its "é" plain or
// percent-encoded; both editions' names are looked up under "Category:".
nbk::ExpressionReguliere const &MotifLienCategorie()
{
    static nbk::ExpressionReguliere const motif(
        nbk::ChaineN(u"href=\"/wiki/((?:Category|Cat(?:\u00E9|%[cC]3%[aA]9)gorie):[^\"]+)\""));
    return motif;
}

bool Contient(ListeCompilee const &liste, std::u16string_view mot)
{
    if (!liste.automate || mot.empty())
        return false;
    try {
        return liste.automate->AuMoinsUneFormePour(nbk::ChaineN(mot));
    } catch (...) {
        return false;
    }
}

UniChaine EnFormeAdresse(std::u16string texte)
{
    for (char16_t &c : texte)
        if (c == u' ')
            c = u'_';
    return UniChaine(texte).DonneChaineEchappayPourcent(UniChaine(), UniChaine());
}

} // namespace

bool EstArticleBloque(PoigneeArticleParser *, char const *titreAppelant, char const *pageUtf8)
{
    EtatArticleParser const &etat = Etat();
    UniChaine const page = LisTexteUtf8(pageUtf8);
    nbk::ChaineN const texte = T(page);

    UniChaine titre;
    {
        nbk::ExpressionReguliere e(MotifTitre());
        e.Execute(texte, 0);
        if (e.Trouve()) {
            uint64_t const debut = e.DebutOccurrenceGroupe(1);
            uint64_t const fin = e.FinOccurrenceGroupe(1);
            titre = EnFormeAdresse(std::u16string(texte.Prete().substr(debut, fin - debut)));
        } else {
            titre = LisTexteUtf8(titreAppelant);
        }
    }
    if (Contient(etat.titresExemptes, titre.Texte()))
        return false;

    nbk::ExpressionReguliere e(MotifLienCategorie());
    e.Execute(texte, 0);
    std::u16string cle;
    while (e.Trouve()) {
        std::u16string_view const lien =
            texte.Prete().substr(e.DebutOccurrenceGroupe(1), e.FinOccurrenceGroupe(1) - e.DebutOccurrenceGroupe(1));
        std::size_t const deuxPoints = lien.find(u':');
        cle.assign(u"Category:");
        cle.append(lien.substr(deuxPoints + 1));
        if (Contient(etat.categories, cle))
            return true;
    }

    for (char16_t const *portail : {u"Portail:Sexualit\u00E9_et_sexologie", u"Portail:Pornographie"}) {
        UniChaine const nom(portail);
        if (page.Contient(nom, UniChaine::kMalgrayCasse) ||
            page.Contient(nom.DonneChaineEchappayPourcent(UniChaine(), UniChaine()), UniChaine::kMalgrayCasse))
            return true;
    }
    return false;
}

} // namespace articleparser
