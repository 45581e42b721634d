// Which encyclopedia page an address designates, in which edition, and the
// title it names.

#include <string>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"
#include "libcorekit/markup/ExpressionReguliere.h"

namespace articleparser {
namespace {

enum Langue { kFrancais = 0, kAnglais = 1 };

struct MotifsUrl {
    nbk::ExpressionReguliere fichier[2];
    nbk::ExpressionReguliere article[2];
    nbk::ExpressionReguliere ancre[2];
    nbk::ExpressionReguliere recherche[2];
};

std::u16string Texte(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// The eight patterns, built on first use from the configured hosts. Each must
// match the whole address, ignoring case.
MotifsUrl const &Motifs()
{
    static MotifsUrl const motifs = [] {
        HotesEncyclopedie const &hotes = LisHotesEncyclopedie();
        std::u16string const schema = u"(?:https|wikipedia)://";
        std::u16string const titre = u"[^#:\\n]";
        std::u16string const miroir = Texte(EchappeHotePourMotif(hotes.siteEditeur)) + u"/wikipedia/";
        std::u16string const hotesEdition[2] = {Texte(EchappeHotePourMotif(hotes.francais)),
                                                Texte(EchappeHotePourMotif(hotes.anglais))};
        std::u16string const espacesFichier[2] = {u"Fichier:", u"File:"};
        std::u16string const portails[2] = {u"Portail:", u"Portal:"};
        std::u16string const recherches[2] = {u"Sp\u00E9cial:Recherche(?:/|&search=)", u"Special:Search(?:/|&search=)"};
        MotifsUrl m;
        for (int l = 0; l < 2; ++l) {
            std::u16string const edition = hotesEdition[l] + u"(?:/wiki/|/w/index\\.php\\?title=)";
            std::u16string const debutArticle =
                u"(?i)\\A" + schema + u"(?:" + edition + u"(?:" + portails[l] + u"|" + recherches[l] + u")?|" +
                miroir + u")";
            m.fichier[l] = nbk::ExpressionReguliere(
                nbk::ChaineN(u"(?i)\\A" + schema + edition + espacesFichier[l] + u"([\\s\\S]+)\\z"));
            m.article[l] = nbk::ExpressionReguliere(nbk::ChaineN(debutArticle + u"(" + titre + u"+)\\z"));
            m.ancre[l] =
                nbk::ExpressionReguliere(nbk::ChaineN(debutArticle + u"(" + titre + u"*)#" + titre + u"+\\z"));
            m.recherche[l] = nbk::ExpressionReguliere(
                nbk::ChaineN(u"(?i)\\A" + schema + edition + recherches[l] + titre + u"+\\z"));
        }
        return m;
    }();
    return motifs;
}

// The expression is shared; its search state is the copy's own.
bool Trouve(nbk::ExpressionReguliere const &motif, nbk::ChaineN const &texte, UniChaine *groupe1 = nullptr)
{
    nbk::ExpressionReguliere e(motif);
    e.Execute(texte, 0);
    if (!e.Trouve())
        return false;
    if (groupe1 != nullptr) {
        uint64_t const debut = e.DebutOccurrenceGroupe(1);
        uint64_t const fin = e.FinOccurrenceGroupe(1);
        *groupe1 = debut < fin && fin <= texte.Longueur()
                       ? UniChaine(texte.Prete().substr(debut, fin - debut))
                       : UniChaine();
    }
    return true;
}

nbk::ChaineN Decode(UniChaine const &adresse)
{
    return T(adresse.DonneChaineDesechappeePourcent());
}

bool Drapeau(int langue)
{
    return langue == kFrancais ? Etat().francaisActif : Etat().anglaisActif;
}

bool TesteSelonDrapeaux(nbk::ExpressionReguliere const (&motifs)[2], UniChaine const &adresse)
{
    if (!Etat().francaisActif && !Etat().anglaisActif)
        return false;
    nbk::ChaineN const texte = Decode(adresse);
    for (int l = 0; l < 2; ++l)
        if (Drapeau(l) && Trouve(motifs[l], texte))
            return true;
    return false;
}

bool EstUrlDeLangue(int langue, UniChaine const &adresse)
{
    MotifsUrl const &m = Motifs();
    nbk::ChaineN const texte = Decode(adresse);
    return Trouve(m.article[langue], texte) || Trouve(m.ancre[langue], texte) || Trouve(m.fichier[langue], texte) ||
           Trouve(m.recherche[langue], texte);
}

UniChaine PrefixeInterne(int numero)
{
    HotesEncyclopedie const &hotes = LisHotesEncyclopedie();
    return UniChaine(numero == 0 ? u"wikipedia://" : u"https://") + hotes.motHoteInterne + UniChaine(u"/");
}

UniChaine PrefixeArticle(int langue)
{
    HotesEncyclopedie const &hotes = LisHotesEncyclopedie();
    return UniChaine(u"https://") + (langue == kFrancais ? hotes.francais : hotes.anglais) + UniChaine(u"/wiki/");
}

} // namespace

nbk::ChaineN EchappeHotePourMotif(UniChaine const &hote)
{
    std::u16string echappe;
    for (char16_t const c : hote.Texte()) {
        if (std::u16string_view(u"\\^$.|?*+()[]{}/#-").find(c) != std::u16string_view::npos)
            echappe += u'\\';
        echappe += c;
    }
    return nbk::ChaineN(echappe);
}

void MetsLangueFrancaiseActive(PoigneeArticleParser *, bool actif)
{
    Etat().francaisActif = actif;
}

void MetsLangueAnglaiseActive(PoigneeArticleParser *, bool actif)
{
    Etat().anglaisActif = actif;
}

bool EstUrlFichier(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(Motifs().fichier, adresse);
}

bool EstUrlArticle(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(Motifs().article, adresse);
}

bool EstUrlArticleAvecAncre(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(Motifs().ancre, adresse);
}

bool EstUrlRecherche(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(Motifs().recherche, adresse);
}

bool EstUrlFrancaise(PoigneeArticleParser *, UniChaine const &adresse)
{
    return EstUrlDeLangue(kFrancais, adresse);
}

bool EstUrlAnglaise(PoigneeArticleParser *, UniChaine const &adresse)
{
    return EstUrlDeLangue(kAnglais, adresse);
}

bool EstUrlInterne(PoigneeArticleParser *, UniChaine const &adresse)
{
    return adresse.CommencePar(PrefixeInterne(0)) || adresse.CommencePar(PrefixeInterne(1));
}

UniChaine DonneTermesRecherche(UniChaine const &adresse)
{
    std::u16string_view const texte(adresse.Texte());
    std::size_t const cle = texte.find(u"search=");
    if (cle == std::u16string_view::npos)
        return {};
    std::size_t const debut = cle + 7;
    std::size_t fin = texte.find(u'&', debut);
    if (fin == std::u16string_view::npos)
        fin = texte.size();
    std::u16string termes(texte.substr(debut, fin - debut));
    for (char16_t &c : termes)
        if (c == u'+')
            c = u' ';
    return UniChaine(termes);
}

UniChaine DonneTitrePourUrl(PoigneeArticleParser *poignee, UniChaine const &adresse)
{
    MotifsUrl const &m = Motifs();
    // The title is read off the address as passed: not decoded first.
    nbk::ChaineN const texte = T(adresse);
    UniChaine titre;
    UniChaine prefixe;
    if (Etat().francaisActif && Trouve(m.fichier[kFrancais], texte, &titre)) {
    } else if (Etat().anglaisActif && Trouve(m.fichier[kAnglais], texte, &titre)) {
    } else {
        if (adresse.CommencePar(PrefixeInterne(0)))
            prefixe = PrefixeInterne(0);
        else if (adresse.CommencePar(PrefixeInterne(1)))
            prefixe = PrefixeInterne(1);
        else if ((Etat().francaisActif && Trouve(m.recherche[kFrancais], texte)) ||
                 (Etat().anglaisActif && Trouve(m.recherche[kAnglais], texte)))
            titre = DonneTermesRecherche(adresse);
        else
            prefixe = PrefixeArticle(EstUrlFrancaise(poignee, adresse) ? kFrancais : kAnglais);
    }
    if (!prefixe.EstVide() && prefixe.Longueur() < adresse.Longueur())
        titre = UniChaine(std::u16string_view(adresse.Texte()).substr(static_cast<std::size_t>(prefixe.Longueur())));
    if (titre.EstVide())
        return {};
    std::u16string_view vue(titre.Texte());
    std::size_t const diese = vue.find(u'#');
    UniChaine coupe(vue.substr(0, diese == std::u16string_view::npos ? vue.size() : diese));
    std::u16string resultat(coupe.DonneChaineDesechappeePourcent().Texte());
    for (char16_t &c : resultat)
        if (c == u'_')
            c = u' ';
    return UniChaine(resultat);
}

} // namespace articleparser
