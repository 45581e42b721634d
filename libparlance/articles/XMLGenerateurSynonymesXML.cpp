// The synonyms and antonyms articles as XML: the window context, the filter
// indication, the title, the super-senses, levels, synonyms and see-also entries
// with the visibility rules, and the page in the platform's display options.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/EcritureUnites.h"
#include "libparlance/articles/TextesLocalisesGardes.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/constants/VocabulaireSynonymes.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"
#include "libparlance/types/ReglesPoliceCSS.h"

// The article's fixed texts are views, their lengths known when compiled:
// appending a plain literal counts its units each time.
using namespace std::string_view_literals;

namespace {

// Whether the escaping of the article would change a text: a reference, a
// bell, an angle bracket, and in an attribute a double quote. Most texts
// (words, keys, fragments, separators) hold none and are written as they are.
bool AEchapper(std::u16string_view texte, bool guillemets)
{
    // One test per unit: every unit that matters is below 0x40 ('>').
    uint64_t const masque = (uint64_t(1) << u'&') | (uint64_t(1) << u'<') | (uint64_t(1) << u'>') |
                            (uint64_t(1) << 7) | (guillemets ? uint64_t(1) << u'"' : 0);
    // The bit numbered like the unit tells whether it matters: "&" is 38, so bit 38. The test
    // against 64 must come first, because a shift of 64 or more is undefined.
    for (char16_t const c : texte)
        if (c < 64 && ((masque >> c) & 1))
            return true;
    return false;
}

void EcrisEntier(std::u16string &sortie, int64_t valeur)
{
    EcritureUnites::AjouteEntier(sortie, valeur);
}

// An attribute's value from the data, escaped as Attribut escapes it.
void EcrisAttribut(std::u16string &sortie, UniChaine const &valeur)
{
    // The text is copied directly when nothing needs escaping, which spares a temporary string.
    if (!AEchapper(valeur.Texte(), true))
        sortie += valeur.Texte();
    else
        sortie += XMLGenerateurOuvrageImpl::EchappeChaineBrute(valeur, false, true, true).Texte();
}

} // namespace

UniChaine XMLGenerateurSynonymesImpl::Attribut(UniChaine const &valeur)
{
    if (!AEchapper(valeur.Texte(), true))
        return valeur;
    return EchappeChaineBrute(valeur, false, true, true);
}

// The result starts inside the value of fragment and stops before the closing quote of
// idMotFlexion: for a, b and c it is a" idMot="b" idMotFlexion="c. Whoever inserts it writes the
// opening of the first attribute and the quote that closes the last, as the synonym element does.
std::u16string XMLGenerateurSynonymesImpl::AttributsLien(UniChaine const &fragment, UniChaine const &idMot,
                                                         UniChaine const &idMotFlexion)
{
    std::u16string attributs;
    attributs.reserve(fragment.Texte().size() + idMot.Texte().size() + idMotFlexion.Texte().size() + 24);
    EcrisAttribut(attributs, fragment);
    attributs += u"\" idMot=\""sv;
    EcrisAttribut(attributs, idMot);
    attributs += u"\" idMotFlexion=\""sv;
    EcrisAttribut(attributs, idMotFlexion);
    return attributs;
}

// Gives the units of the article's buffer for direct appending. After such writes VideEcriture is
// called before the base methods go on with the same text.
std::u16string &XMLGenerateurSynonymesImpl::Ecriture()
{
    return EcritureUnites::Unites(PreteXML());
}

void XMLGenerateurSynonymesImpl::VideEcriture()
{
    EcritureUnites::Modifie(PreteXML());
}

// The estimate takes the elements that may be shown plus motsSousSynonymes, and is held to 16384
// so that a huge article does not ask for unbounded memory. The max keeps a negative count from
// turning into an enormous unsigned one.
void XMLGenerateurSynonymesImpl::ReserveEcriture()
{
    // A synonym's element takes about 400 units: the article is made once in
    // a block of its size, not copied at each doubling.
    std::size_t const prevus = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, DonneNbElementQuOnAffichePossible())) + motsSousSynonymes,
        std::size_t(1) << 14);
    std::u16string &xml = Ecriture();
    // The room asked for is larger than the room tested, so a few units already written do not
    // bring a new allocation. For 50 elements, 22024 free units are enough; below that, space is
    // reserved for 25096 more.
    if (xml.capacity() - xml.size() < 1024 + prevus * 420)
        xml.reserve(xml.size() + 4096 + prevus * 420);
}

// The tree's parts are also written on their own (the see-also answer): the
// first of them opens the writing, and makes room for the whole tree.
class XMLGenerateurSynonymesImpl::EcritureOuverte {
public:
    // The first instance finds the flag down, raises it and becomes the owner. Those made in
    // nested calls find it up and do nothing, so the recursion reserves the space once, whichever
    // method it was entered by.
    explicit EcritureOuverte(XMLGenerateurSynonymesImpl &generateur)
        : generateur(generateur), ouverte(!generateur.ecritureOuverte)
    {
        if (ouverte) {
            generateur.ecritureOuverte = true;
            generateur.ReserveEcriture();
        }
    }
    // A copy would lower the flag a second time, perhaps while another writing is open.
    EcritureOuverte(EcritureOuverte const &) = delete;
    EcritureOuverte &operator=(EcritureOuverte const &) = delete;
    // The flag is lowered here and not in Ferme, so it also comes down when an exception leaves
    // the writing. Nothing is handed over here: a method that ends normally must have called
    // Ferme.
    ~EcritureOuverte()
    {
        if (ouverte)
            generateur.ecritureOuverte = false;
    }
    // Only the owner's call has an effect; in a nested call the tree is not finished and the outer
    // method goes on appending.
    void Ferme()
    {
        if (ouverte)
            generateur.VideEcriture();
    }

private:
    XMLGenerateurSynonymesImpl &generateur;
    // Fixed at construction: the shared flag cannot tell later which instance raised it.
    bool const ouverte;
};

UniChaine XMLGenerateurSynonymesImpl::DonneXMLPartiel(eTypeContenu type)
{
    if (type == tcSynonymes)
        return DonneXMLSynonymes();
    if (type == tcAntonymes)
        return DonneXMLAntonymes();
    return UniChaine();
}

// A request for synonyms or antonyms is answered only by the generator of that kind; the other
// returns an empty text and does not pass it to the base class. A missing typeContenu becomes
// tcAucun and goes to the base class with the remaining types.
UniChaine XMLGenerateurSynonymesImpl::GenereXMLContenuConnexe(InterfaceRovavo *interface,
                                                              ParametresLien const &parametres, bool drapeau)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    eTypeContenu const contenu = type ? DonneTypeContenuPourChaine(*type) : tcAucun;
    if (contenu == tcSynonymes || contenu == tcAntonymes)
        return (contenu == tcSynonymes) == EstSynonymes() ? DonneXMLPartiel(contenu) : UniChaine();
    return XMLGenerateurOuvrageImpl::GenereXMLContenuConnexe(interface, parametres, drapeau);
}

UniChaine XMLGenerateurSynonymesImpl::DonneXMLSynonymes()
{
    // The counters restart with each article, so the first synonym has identifier 1 and a second
    // call on the same generator numbers its elements in the same way.
    PreteCompteurSurlignement() = 0;
    nbMotEtoile = 0;
    compteIDLienUnique = 0;
    PreteXML() = UniChaine();
    ReserveEcriture();
    GenereXMLDebutContenant(tcSynonymes);
    // The window's context is the headword, as in the antonyms article.
    UniChaine const fragment = Attribut(PreteFragmentVedette());
    // The options go into attributes of the window's context, so they are escaped like the
    // fragment.
    UniChaine const triOption = Attribut(DonneOption(kOptionAffichageSynsTri));
    UniChaine const intensiteOption = Attribut(DonneOption(kOptionAffichageSynsIntensite));
    UniChaine const marqueOption = Attribut(DonneOption(kOptionAffichageSynsMarque));
    EcritureUnites::AjouteGabarit(Ecriture(), xmlsyn::kContexteFenetreSynonymes.Texte(),
                                  {fragment.Texte(), triOption.Texte(), intensiteOption.Texte(), marqueOption.Texte()});
    // The indication stands between the window's context and the work, and only in this article:
    // the antonyms one has neither display options in its context nor a filter notice.
    GenereXMLIndicationFiltre();
    GenereDebutOuvrage();
    GenereXMLTitreSyn();
    GenereXMLContenuSynAnt();
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    // The article is handed over, not copied: the buffer is emptied at the
    // start of every writing.
    return std::move(PreteXML());
}

UniChaine XMLGenerateurSynonymesImpl::DonneXMLAntonymes()
{
    PreteCompteurSurlignement() = 0;
    nbMotEtoile = 0;
    compteIDLienUnique = 0;
    PreteXML() = UniChaine();
    // The space is reserved before the first base method writes, so the opening of the article and
    // its tree share one block.
    ReserveEcriture();
    GenereXMLDebutContenant(tcAntonymes);
    UniChaine const fragment = Attribut(PreteFragmentVedette());
    EcritureUnites::AjouteGabarit(Ecriture(), xmlsyn::kContexteFenetreAntonymes.Texte(), {fragment.Texte()});
    GenereDebutOuvrage();
    GenereXMLTitreAnt();
    GenereXMLContenuSynAnt();
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    // The article is handed over, not copied: the buffer is emptied at the
    // start of every writing.
    return std::move(PreteXML());
}

namespace {

// The articles' fixed texts, the same for every article of a language: the
// titles of each article (0 to 5) and the filter indication's two texts, as
// attributes (6 and 7).
thread_local TextesLocalisesGardes<8> textesSynonymesGardes;

// These follow the six titles, whose numbers GenereXMLTitreOuvrage computes as 0 to 2 for synonyms
// and 3 to 5 for antonyms. A new text needs a new number and a larger array.
constexpr std::size_t kTexteFiltreSingulier = 6;
constexpr std::size_t kTexteFiltrePluriel = 7;

} // namespace

void XMLGenerateurSynonymesImpl::GenereXMLIndicationFiltre()
{
    // A filter is active as soon as its option differs from the value that shows everything; with
    // both at that value the article gets no indication.
    bool const intensite = DonneOption(kOptionAffichageSynsIntensite) != kOptionAffichageSynsIntensiteToute;
    bool const marque = DonneOption(kOptionAffichageSynsMarque) != kOptionAffichageSynsMarqueToute;
    if (!intensite && !marque)
        return;
    // The template receives both wordings and this number, 1 when the two filters are active and 0
    // for a single one.
    EcritureUnites::Nombre const deux(intensite && marque ? 1 : 0);
    ContextePerso const *contexte = DonneContextePerso();
    // Without a personal context there is no locale to look up, so the French wordings are given
    // as they are. They hold nothing to escape.
    if (!contexte) {
        EcritureUnites::AjouteGabarit(Ecriture(), kFiltreActive.Prete(),
                                      {u"Filtre activé"sv, u"Filtres activés"sv, deux});
        return;
    }
    // The texts are kept already escaped for an attribute, under the localisation context, the
    // locale and the number. The inner function supplies the text to be kept.
    auto texte = [&](std::size_t numero, char const *message) -> UniChaine const & {
        return textesSynonymesGardes.Donne(contexte->DonneContexteLocalisation(), contexte->DonneLocale(), numero, [&] {
            return Attribut(static_cast<UniChaine>(
                Localiser(*contexte, ChaineLocalisable(message, "Dicos-Synonymes", "Ling"))));
        });
    };
    // Copied: the second look-up may move the first text.
    UniChaine const singulier = texte(kTexteFiltreSingulier, "Filtre activé");
    // A reference is enough here, because no other look-up follows before the text is written.
    UniChaine const &pluriel = texte(kTexteFiltrePluriel, "Filtres activés");
    EcritureUnites::AjouteGabarit(Ecriture(), kFiltreActive.Prete(), {singulier.Texte(), pluriel.Texte(), deux});
}

namespace {

// The catalogue files these titles without a context; the comments beside
// them are the translators'.
UniChaine TitreLocalise(ContextePerso const *contexte, eLangue langue, char const *texte)
{
    // Without a context the French source text serves as the title.
    if (!contexte)
        return UniChaine(texte, UniChaine::kCodageUTF8);
    return static_cast<UniChaine>(Localiser(*contexte, langue, ChaineLocalisable(texte, "", "LingL")));
}

// The number given to the localisation is fixed at 2, so the plural is chosen even for a single
// synonym; the true count goes separately to GenereXMLTitre. The mark {1} is not filled in here.
UniChaine TitrePluriel(ContextePerso const *contexte, eLangue langue, char const *singulier, char const *pluriel)
{
    // Translators: the article's heading; {1} is the word and its category.
    // The catalogue's context is the one every article heading of a word has.
    char const *const contexteMot = "l'argument est le mot cherché";
    if (!contexte)
        return UniChaine(pluriel, UniChaine::kCodageUTF8);
    return static_cast<UniChaine>(
        Localiser(*contexte, langue, ChaineLocalisablePluriel(singulier, pluriel, contexteMot, "LingL"), 2));
}

} // namespace

namespace {

// The titles of one of the two articles.
struct TitresArticle {
    // This code goes to GenereXMLTitre as the kind of title.
    char const *type;
    char const *retenu;
    char const *commentaireRetenu;
    char const *singulier;
    char const *pluriel;
    char const *aucun;
    char const *commentaireAucun;
};

// These wordings are both what is looked up in the catalogue and what is shown without a context.
// Changing one here without the catalogue loses its translation.
TitresArticle const kTitresSynonymes = {"syn",
                                        "Synonymes : accès contrôlé",
                                        "Titre de l'ouvrage des synonymes quand le mot est censuré.",
                                        "Synonyme de {1}",
                                        "Synonymes de {1}",
                                        "Aucun synonyme répertorié",
                                        "Titre de l'ouvrage des synonymes quand le mot n'en a pas."};
TitresArticle const kTitresAntonymes = {"ant",
                                        "Antonymes : accès contrôlé",
                                        "Titre de l'ouvrage des antonymes quand le mot est censuré.",
                                        "Antonyme de {1}",
                                        "Antonymes de {1}",
                                        "Aucun antonyme répertorié",
                                        "Titre de l'ouvrage des antonymes quand le mot n'en a pas."};

} // namespace

void XMLGenerateurSynonymesImpl::GenereXMLTitreSyn()
{
    GenereXMLTitreOuvrage(true);
}

void XMLGenerateurSynonymesImpl::GenereXMLTitreAnt()
{
    GenereXMLTitreOuvrage(false);
}

void XMLGenerateurSynonymesImpl::GenereXMLTitreOuvrage(bool articleSynonymes)
{
    TitresArticle const &t = articleSynonymes ? kTitresSynonymes : kTitresAntonymes;
    ContextePerso const *contexte = DonneContextePerso();
    // The title follows the language of the word and not that of the interface, hence a locale of
    // its own in the look-up below.
    eLangue const langue = PreteMotHomographe().DonneLangue();
    // Which of the three titles, and where it is kept.
    int const quel = EstArticleRetenu() && AContenuSansCensure() ? 0 : DonneNbElementQuOnAffiche() > 0 ? 1 : 2;
    auto fais = [&]() -> UniChaine {
        if (quel == 0)
            return TitreLocalise(contexte, langue, t.retenu);
        if (quel == 1)
            return TitrePluriel(contexte, langue, t.singulier, t.pluriel);
        return TitreLocalise(contexte, langue, t.aucun);
    };
    // The slot is the article's base plus the case: antonyms with something to show use 3 + 1 = 4.
    // Without a context the kept texts are bypassed and the title is made directly.
    UniChaine const titre =
        contexte ? textesSynonymesGardes.Donne(contexte->DonneContexteLocalisation(),
                                               LocalePourLangue(*contexte, langue),
                                               static_cast<std::size_t>((articleSynonymes ? 0 : 3) + quel), fais)
                 : fais();
    GenereXMLTitre(UniChaine(t.type, UniChaine::kCodageUTF8), UniChaine(), titre, DonneNbElementQuOnAffiche());
}

void XMLGenerateurSynonymesImpl::GenereXMLContenuSynAnt()
{
    // A retained article never opens its content: it gets the notice when something is being held
    // back, and nothing at all otherwise.
    if (EstArticleRetenu()) {
        if (AContenuSansCensure())
            GenereXMLMotCensuray();
        return;
    }
    GenereDebutContenu();
    // The headword's marks are written by the base class, so they come before the direct writing
    // is opened. Without any super-sense they are left out.
    if (!superSens.empty())
        GenereXMLLstMarque(marques, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
    // The tree is written in one text of its own, moved to the article's
    // buffer once.
    EcritureOuverte ecrit(*this);
    std::u16string &sortie = Ecriture();
    // The outer level is needed to group several super-senses, or to carry the title of a single
    // one when enveloppeSuperSensTitre asks for it. Otherwise a lone super-sense adds nothing, and
    // its levels are written directly.
    if (superSens.size() >= 2 || (superSens.size() == 1 && !superSens.front()->titre.EstVide() &&
                                  enveloppeSuperSensTitre)) {
        sortie += u"<niveau type=\"synant\" type_id=\"0\" provenance=\"\">"sv;
        for (auto const &s : superSens)
            GenereXML(*s);
        sortie += xmlsyn::kFinNiveau.Texte();
    } else if (superSens.size() == 1) {
        // The sense line is dropped when the only level is also the only sense, as it would
        // distinguish nothing. The see-also entries are dropped under the title "Unité monétaire".
        SynSuperSens const &seul = *superSens.front();
        for (auto const &niveau : seul.niveaux)
            if (OnADesSynsAAfficherAuPremierNiveau(*niveau))
                GenereXML(*niveau, false, seul.niveaux.size() == 1 && nbSens == 1,
                          niveau->titre == UniChaine(u"Unité monétaire"));
    }
    // The tree must be handed over before the base methods below append after it.
    ecrit.Ferme();
    GenereXMLMotVerbal();
    GenereFinContenu();
}

namespace {

// A text of the thesaurus in the article: escaped, the headword's forms marked
// when the article has some to mark.
void EcrisTexte(XMLGenerateurSynonymesImpl const &generateur, std::u16string &sortie, std::u16string_view texte)
{
    // Most synonyms hold nothing to escape and none of the headword's forms:
    // they are written as they are.
    bool const aEchapper = AEchapper(texte, false);
    // A text that needs escaping skips the quick search for the headword's forms, since it cannot
    // be copied as it stands in either case. With no forms to mark, only the escaping remains.
    auto const &surlignees = generateur.PreteChainesSurlignees();
    if (!surlignees.empty() &&
        (aEchapper || XMLGenerateurOuvrageImpl::PeutContenirTexteASurligner(texte, surlignees))) {
        UniChaine marque;
        // The marking also does the escaping. Escaping beforehand would do it twice, and escaping
        // afterwards would destroy the tags it adds.
        generateur.SurligneVedette(UniChaine(texte), marque, false, true, true, false, nullptr, nullptr);
        sortie += marque.Texte();
    } else if (!aEchapper) {
        sortie += texte;
    } else {
        // The last argument is false because this is element content, where a double quote may
        // stand; EcrisAttribut passes true.
        sortie += XMLGenerateurOuvrageImpl::EchappeChaineBrute(UniChaine(texte), false, true, false).Texte();
    }
}

// The level carries its type twice, as a text code and as a number. The two can differ: GenereXML
// may give the code of a second-level hyponym while keeping the real number.
void EcrisDebutNiveau(std::u16string &sortie, UniChaine const &code, int64_t type, int32_t provenance)
{
    sortie += u"<niveau type=\""sv;
    EcrisAttribut(sortie, code);
    sortie += u"\" type_id=\""sv;
    EcrisEntier(sortie, type);
    sortie += u"\" provenance=\""sv;
    // The attribute is present in every case and stays empty for a provenance other than 1.
    if (provenance == 1)
        sortie += xmlsyn::kProvenanceSousUnSyn.Texte();
    sortie += u"\">"sv;
}

void EcrisDebutLigne(std::u16string &sortie, bool point)
{
    sortie += point ? std::u16string_view(u"<ligne ajoute_point=\"1\">") : std::u16string_view(u"<ligne ajoute_point=\"0\">");
}

} // namespace

void XMLGenerateurSynonymesImpl::GenereXML(SynSuperSens const &s)
{
    // Tested before anything is written, so that a super-sense with nothing to show leaves no
    // title without content.
    if (!OnADesSynsAAfficherSousSuperSens(s))
        return;
    EcritureOuverte ecrit(*this);
    std::u16string &xml = Ecriture();
    xml += xmlsyn::kDebutSupersens.Texte();
    EcrisDebutLigne(xml, true);
    EcrisTexte(*this, xml, s.titre.Texte());
    xml += xmlsyn::kFinLigne.Texte();
    xml += xmlsyn::kDebutBlocNiveauSupersens.Texte();
    // The size counts hidden levels too: one visible level beside a hidden one keeps its sense
    // line.
    for (auto const &niveau : s.niveaux)
        if (OnADesSynsAAfficherAuPremierNiveau(*niveau))
            GenereXML(*niveau, false, sansLigneSensSuperSensUnNiveau && s.niveaux.size() == 1, false);
    xml += xmlsyn::kFinBlocNiveauSupersens.Texte();
    xml += xmlsyn::kFinSupersens.Texte();
    ecrit.Ferme();
}

namespace {

// The text of the last synonym of a level (the last alternative of it when it has
// some).
std::u16string_view TexteDernierSyn(XMLGenerateurSynonymesImpl::NivSyn const &niveau)
{
    if (niveau.syns.empty())
        return {};
    // Alternatives are written after their synonym, so the last of them ends the line.
    auto const &dernier = niveau.syns.back();
    return (dernier.sousSyns.empty() ? dernier.mot : dernier.sousSyns.back().mot).Prete();
}

} // namespace

// Writes a level in this order: its own line with marks, sense and synonyms, then its see-also
// entries, then its sublevels by recursion. hypo changes only the code of the level, sansSens
// removes its sense line, and sansVoirAussi is passed on to the whole branch.
void XMLGenerateurSynonymesImpl::GenereXML(NivSyn const &niveau, bool hypo, bool sansSens, bool sansVoirAussi)
{
    if (EstCache(niveau.censure))
        return;
    // Only censorship counts here, not the display settings: a sublevel of a type that is switched
    // off still counts as visible for the choice of the block.
    size_t visibles = 0;
    for (auto const &sous : niveau.sousNiveaux)
        if (!EstCache(sous->censure))
            ++visibles;
    bool const ligneSens = !niveau.titre.EstVide() && !sansSens;
    bool const seul = ligneSens && niveau.syns.empty();
    // The block is the level's own element. A title with neither synonyms nor visible sublevels
    // gets none, so no heading stands alone. A synonyms level with only sublevels gets none
    // either, and they are written straight into the parent.
    bool const bloc = (ligneSens || !niveau.syns.empty() || !niveau.marques.empty() ||
                       (niveau.type != kSynonymes && visibles > 0)) &&
                      (!seul || visibles > 0);
    eLangue const langue = PreteMotHomographe().DonneLangue();
    EcritureOuverte ecrit(*this);
    if (bloc) {
        std::u16string &xml = Ecriture();
        // A level of provenance 1 keeps the code of its own type even under hyponyms.
        EcrisDebutNiveau(xml,
                         hypo && niveau.provenance != 1 ? xmlsyn::kCodeHypoDeuxiemeNiveau
                                                        : DonneCodeXMLSelonTypNivSyn(niveau.type),
                         niveau.type, niveau.provenance);
        xml += xmlsyn::kDebutListeSyn.Texte();
        std::u16string_view const dernier = TexteDernierSyn(niveau);
        // The line asks for a full stop unless its last text already ends with a sign: "etc."
        // gives 0, "maison" gives 1. A line without synonyms also gives 0.
        bool const point = !dernier.empty() && dernier.back() != u'.' && dernier.back() != u'!' && dernier.back() != u'?';
        EcrisDebutLigne(xml, point);
        if (!niveau.marques.empty()) {
            // The marks are written by the base part into the article's buffer.
            VideEcriture();
            // The writing below continues through xml, so the base class must append to that same
            // text.
            GenereXMLLstMarque(niveau.marques, langue, 0xFFFFFFFFu);
        }
        if (ligneSens) {
            // A title followed by synonyms and a title alone on its line have different tags; both
            // are closed by the same one.
            xml += (niveau.syns.empty() ? xmlsyn::kDebutSensSeul : xmlsyn::kDebutSens).Texte();
            EcrisTexte(*this, xml, niveau.titre.Texte());
            xml += xmlsyn::kFinSens.Texte();
        }
        // Each synonym copies its word's link as the module keeps it written,
        // a text of its own on the heap: the link two ahead is fetched, and
        // the text of the next one, so that each is at hand when copied.
        auto const fin = niveau.syns.end();
        // Two iterators run one and two places ahead. Advancing past the end is undefined, hence
        // the tests against fin before each step. While the first of four synonyms is written, the
        // link text of the second and the string object of the third are fetched.
        auto suivant = niveau.syns.begin() == fin ? fin : std::next(niveau.syns.begin());
        auto deuxieme = suivant == fin ? fin : std::next(suivant);
        for (auto it = niveau.syns.begin(); it != fin; ++it) {
            if (deuxieme != fin && deuxieme->lien)
                __builtin_prefetch(&deuxieme->lien->attributsXML);
            if (suivant != fin && suivant->lien) {
                std::u16string const &attributs = suivant->lien->attributsXML;
                char const *const debut = reinterpret_cast<char const *>(attributs.data());
                // At most 1024 bytes are fetched, that is 16 steps of 64 bytes or 512 units; a
                // longer link loads the rest when it is copied. Fetching changes nothing in the
                // result.
                std::size_t const octets = std::min<std::size_t>(attributs.size() * sizeof(char16_t), 1024);
                for (std::size_t ligne = 0; ligne < octets; ligne += 64)
                    __builtin_prefetch(debut + ligne);
            }
            Ecriture().append(xmlsyn::kDebutSyns.Texte());
            GenereXML(*it, sansVoirAussi);
            Ecriture().append(xmlsyn::kFinSyns.Texte());
            suivant = deuxieme;
            deuxieme = deuxieme == fin ? fin : std::next(deuxieme);
        }
        Ecriture().append(xmlsyn::kFinLigne.Texte());
    }
    // This stands outside the block, so a level without a line of its own still shows its see-also
    // entries.
    if (!sansVoirAussi)
        GenereXMLVoirAussi(niveau);
    // The group encloses sublevels of the parent's type when the parent has marks but no sense
    // line. It can open only at the first sublevel shown, and closes at the first of another type
    // or after the loop. With types S, S, H under S, it opens before the first and closes before
    // H.
    bool groupeOuvert = false;
    bool premier = true;
    for (auto const &sous : niveau.sousNiveaux) {
        // A sublevel that is skipped leaves premier as it is, so the first one really shown can
        // still open the group.
        if (!OnADesSynsAAfficherAuDeuxiemeNiveau(*sous))
            continue;
        if (sous->type != niveau.type && groupeOuvert) {
            Ecriture().append(xmlsyn::kFinDeuxiemeNiveau.Texte());
            groupeOuvert = false;
        }
        if (premier && sous->type == niveau.type && bloc && !ligneSens && !niveau.marques.empty()) {
            Ecriture().append(xmlsyn::kDebutDeuxiemeNiveau.Texte());
            groupeOuvert = true;
        }
        premier = false;
        // The second-level code needs a hyponyms parent that has written something itself, a sense
        // line or synonyms, and a sublevel with synonyms of its own.
        bool const sousHypo =
            (ligneSens || !niveau.syns.empty()) && niveau.type == kHyponymes && !sous->syns.empty();
        GenereXML(*sous, sousHypo, false, sansVoirAussi);
    }
    if (groupeOuvert)
        Ecriture().append(xmlsyn::kFinDeuxiemeNiveau.Texte());
    // The list and level tags close after the sublevels, so these are nested inside the parent's
    // block.
    if (bloc) {
        Ecriture().append(xmlsyn::kFinListe.Texte());
        Ecriture().append(xmlsyn::kFinNiveau.Texte());
    }
    ecrit.Ferme();
}

void XMLGenerateurSynonymesImpl::GenereXML(Syn const &syn, bool sansVoirAussi)
{
    GenereXML(syn, sansVoirAussi, syn.separateur);
}

namespace {

// Whether the article writes a text of the thesaurus as it stands (see
// EcrisTexte).
bool TexteTelQuel(XMLGenerateurSynonymesImpl const &generateur, std::u16string_view texte)
{
    // The same conditions as the direct copy in EcrisTexte. They must stay in step, or the quick
    // writing of a synonym would miss an escape or a mark that the ordinary one makes.
    if (AEchapper(texte, false))
        return false;
    auto const &surlignees = generateur.PreteChainesSurlignees();
    return surlignees.empty() || !XMLGenerateurOuvrageImpl::PeutContenirTexteASurligner(texte, surlignees);
}

// Pieces copied into room made beforehand, without a check of capacity at
// each one.
class Plume {
public:
    // The pen knows no end: the caller must have counted every piece before writing, as nothing
    // here stops at the edge of the buffer.
    explicit Plume(char16_t *debut) : p(debut) {}
    Plume &operator<<(std::u16string_view piece)
    {
        std::char_traits<char16_t>::copy(p, piece.data(), piece.size());
        p += piece.size();
        return *this;
    }
    char16_t *Fin() const { return p; }

private:
    char16_t *p;
};

} // namespace

// The refusals come before the counter or the buffer is touched, so on false the caller can write
// the same synonym the ordinary way from an unchanged state.
bool XMLGenerateurSynonymesImpl::EcrisSynTelQuel(Syn const &syn, bool sansVoirAussi, UniChaine const &separateur)
{
    // The common synonym: its link kept written by the module, a plain word
    // and context, a separator with nothing to escape. Its element is counted
    // first and written into room made once.
    if (!syn.lien || syn.lien->attributsXML.empty() || syn.dicoPerso)
        return false;
    std::u16string_view const mot = syn.mot.Prete();
    std::u16string_view const contexte = syn.contexte.Texte();
    std::u16string_view sep;
    // Before alternatives the separator is the one for alternative forms, whatever was passed in.
    // The end marker leaves sep empty.
    if (!syn.sousSyns.empty())
        sep = xmlsyn::kSeparateurFormesAlternatives.Texte();
    else if (separateur.Texte() != u"F")
        sep = separateur.Texte();
    // The separator goes into an attribute, so a double quote counts for it; the word and its
    // context are element content, where it does not.
    if (AEchapper(sep, true) || !TexteTelQuel(*this, mot) || (!contexte.empty() && !TexteTelQuel(*this, contexte)))
        return false;
    EcritureUnites::Nombre const id(compteIDLienUnique + 1);
    // The count agrees with what follows: with sansVoirAussi no see-also level is written after
    // the synonym, so 0 is announced.
    EcritureUnites::Nombre const compte(sansVoirAussi ? 0 : syn.CompteVoirAussi());
    EcritureUnites::Nombre const sens(syn.noSens);
    constexpr std::u16string_view debut = u"<syn id=\""sv;
    constexpr std::u16string_view fragment = u"\" fragment=\""sv;
    constexpr std::u16string_view sepDebut = u"\" sep=\""sv;
    std::u16string_view const multiMot = syn.multiMot ? u"\" multimot=\"vrai\" compte_voir_aussi=\""sv
                                                      : u"\" multimot=\"faux\" compte_voir_aussi=\""sv;
    constexpr std::u16string_view idSens = u"\" idSensSyn=\""sv;
    constexpr std::u16string_view finDebut = u"\">"sv;
    std::u16string_view const debutContexte = xmlsyn::kDebutContexte.Texte();
    std::u16string_view const finContexte = xmlsyn::kFinContexte.Texte();
    std::u16string_view const fin = xmlsyn::kFinSyn.Texte();
    std::u16string_view const attributs = syn.lien->attributsXML;
    // This sum must list exactly the pieces written below. A piece forgotten here would be written
    // past the end of the text, and one counted too many would leave null units in the article.
    std::size_t const taille =
        debut.size() + std::u16string_view(id).size() + fragment.size() + attributs.size() + sepDebut.size() +
        sep.size() + multiMot.size() + std::u16string_view(compte).size() + idSens.size() +
        std::u16string_view(sens).size() + finDebut.size() + mot.size() +
        (contexte.empty() ? 0 : debutContexte.size() + contexte.size() + finContexte.size()) + fin.size();
    ++compteIDLienUnique;
    std::u16string &xml = Ecriture();
    std::size_t const avant = xml.size();
    // Growing the text may move it, so the address for the pen is taken only afterwards.
    xml.resize(avant + taille);
    Plume plume(xml.data() + avant);
    plume << debut << id << fragment << attributs << sepDebut << sep << multiMot << compte << idSens << sens
          << finDebut << mot;
    if (!contexte.empty())
        plume << debutContexte << contexte << finContexte;
    plume << fin;
    return true;
}

// Writes one synonym, then its alternatives as elements beside it, then its see-also levels. The
// quick and the ordinary way give the same order of attributes and raise the counter once each, so
// identifiers do not depend on which was taken.
void XMLGenerateurSynonymesImpl::GenereXML(Syn const &syn, bool sansVoirAussi, UniChaine const &separateur)
{
    EcritureOuverte ecrit(*this);
    if (!EcrisSynTelQuel(syn, sansVoirAussi, separateur)) {
        ++compteIDLienUnique;
        std::u16string &xml = Ecriture();
        xml += u"<syn id=\""sv;
        EcrisEntier(xml, compteIDLienUnique);
        xml += u"\" fragment=\""sv;
        if (syn.lien && !syn.lien->attributsXML.empty()) {
            // The word's link as the module keeps it written.
            xml += syn.lien->attributsXML;
        } else {
            // Without a kept link the three attributes are made here, in the form that
            // AttributsLien gives them.
            EcrisAttribut(xml, syn.Fragment());
            xml += u"\" idMot=\""sv;
            EcrisAttribut(xml, syn.IdMot());
            xml += u"\" idMotFlexion=\""sv;
            EcrisAttribut(xml, syn.IdMotFlexion());
        }
        xml += u"\" sep=\""sv;
        // The separator written after the synonym: "/" before its alternatives,
        // none for the end marker "F".
        if (!syn.sousSyns.empty())
            xml += xmlsyn::kSeparateurFormesAlternatives.Texte();
        else if (separateur.Texte() != u"F")
            EcrisAttribut(xml, separateur);
        xml += syn.multiMot ? std::u16string_view(u"\" multimot=\"vrai\" compte_voir_aussi=\"")
                            : std::u16string_view(u"\" multimot=\"faux\" compte_voir_aussi=\"");
        EcrisEntier(xml, sansVoirAussi ? 0 : syn.CompteVoirAussi());
        xml += u"\" idSensSyn=\""sv;
        EcrisEntier(xml, syn.noSens);
        xml += u"\">"sv;
        // Our thesauri hold plain words: a "<" in one is text, never markup. A
        // personal dictionary's word is the user's text, escaped whole.
        if (syn.dicoPerso)
            xml += EchappeTexteExterne(UniChaine(syn.mot)).Texte();
        else
            EcrisTexte(*this, xml, syn.mot.Prete());
        if (!syn.contexte.EstVide()) {
            xml += xmlsyn::kDebutContexte.Texte();
            EcrisTexte(*this, xml, syn.contexte.Texte());
            xml += xmlsyn::kFinContexte.Texte();
        }
        xml += xmlsyn::kFinSyn.Texte();
    }
    // The last alternative takes the separator meant for the whole group, and the others keep
    // their own. For a synonym followed by a comma with alternatives b and c, the synonym gets
    // "/", b its own separator and c the comma.
    for (auto it = syn.sousSyns.begin(); it != syn.sousSyns.end(); ++it)
        GenereXML(*it, sansVoirAussi, std::next(it) == syn.sousSyns.end() ? separateur : it->separateur);
    // These levels are written in full, with their own see-also entries and sublevels.
    if (!sansVoirAussi)
        for (auto const &niveau : syn.voirAussi)
            GenereXML(*niveau, false, false, false);
    ecrit.Ferme();
}

// The entries get a level element of their own, with the type and provenance of the level they
// belong to, beside its line and not inside it.
void XMLGenerateurSynonymesImpl::GenereXMLVoirAussi(NivSyn const &niveau)
{
    if (niveau.voirAussi.empty())
        return;
    EcritureOuverte ecrit(*this);
    std::u16string &xml = Ecriture();
    EcrisDebutNiveau(xml, DonneCodeXMLSelonTypNivSyn(niveau.type), niveau.type, niveau.provenance);
    xml += xmlsyn::kDebutListeSyn.Texte();
    for (VoirAussi const &entree : niveau.voirAussi) {
        xml += u"<voir_aussi compte=\""sv;
        EcrisEntier(xml, entree.compte);
        xml += u"\" fragment=\""sv;
        EcrisAttribut(xml, entree.fragmentEncoday);
        xml += u"\" idMot=\""sv;
        EcrisAttribut(xml, entree.clePrimaire);
        xml += u"\" idMotFlexion=\""sv;
        EcrisAttribut(xml, entree.clePrimaireFlexion);
        xml += u"\" >"sv;
        // A personal dictionary's text goes through the escaping for outside text, as in a
        // synonym. The other texts are escaped only: the headword's forms are not marked in
        // see-also entries.
        if (entree.dicoPerso) {
            xml += EchappeTexteExterne(UniChaine(entree.texte)).Texte();
        } else {
            std::u16string_view const texte = entree.texte.Prete();
            if (!AEchapper(texte, false))
                xml += texte;
            else
                xml += EchappeChaineBrute(UniChaine(texte), false, true, false).Texte();
        }
        xml += xmlsyn::kFinVoirAussi.Texte();
    }
    xml += xmlsyn::kFinListe.Texte();
    xml += xmlsyn::kFinNiveau.Texte();
    ecrit.Ferme();
}

// At the second level the type and censorship decide alone: a level without synonyms passes too,
// as it may hold sublevels.
bool XMLGenerateurSynonymesImpl::OnADesSynsAAfficherAuDeuxiemeNiveau(NivSyn const &niveau) const
{
    if (EstCache(niveau.censure))
        return false;
    return OnAfficheElement(niveau.type);
}

// A first-level entry needs synonyms of its own in a type that is shown, or at least one sublevel
// that passes. One whose own type is switched off is therefore still written for the sake of its
// sublevels.
bool XMLGenerateurSynonymesImpl::OnADesSynsAAfficherAuPremierNiveau(NivSyn const &niveau) const
{
    if (EstCache(niveau.censure))
        return false;
    if (!niveau.syns.empty() && OnAfficheElement(niveau.type))
        return true;
    for (auto const &sous : niveau.sousNiveaux)
        if (OnADesSynsAAfficherAuDeuxiemeNiveau(*sous))
            return true;
    return false;
}

// True as soon as one level passes, so the title of a super-sense is written only when a level
// will follow it.
bool XMLGenerateurSynonymesImpl::OnADesSynsAAfficherSousSuperSens(SynSuperSens const &s) const
{
    if (EstCache(s.censure))
        return false;
    for (auto const &niveau : s.niveaux)
        if (OnADesSynsAAfficherAuPremierNiveau(*niveau))
            return true;
    return false;
}

// Makes the complete page: the platform sets the display options, then DonneXMLComplet uses them
// for the article this generator holds. The number received is not used.
UniChaine const &XMLGenerateurSynonymesImpl::DonneHTML(int32_t)
{
    ContextePerso const *contexte = DonneContextePerso();
    bool const avenir = contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAffichagePolice()) == 2;
    UniChaine const plateforme = DonnePlateforme();
    // These values remain for a platform none of the branches knows: no adjustments or scripts,
    // the large format and a fixed header.
    unsigned ajustements = 0;
    unsigned scripts = 0;
    unsigned supplementaires = 0;
    unsigned degrades = 0;
    OptionsXSL::eFormatAffichage format = OptionsXSL::kFormatLarge;
    OptionsXSL::eEtatEntetePrincipal entete = OptionsXSL::kEnteteFixe;
    OptionsXSL::eOptionPresentation presentation = OptionsXSL::kPresentationDefautPrincipal;
    OptionsXSL::ListeClassesCSS classes;
    OptionsXSL::ListeReglesCSS regles;
    unsigned const scriptsBureau =
        OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
    bool const ipad = plateforme == kPlateformeiPad;
    bool const iphone = plateforme == kPlateformeiPhone;
    if (plateforme == kPlateformeMac) {
        ajustements = OptionsXSLAjustements::kAjustementsMac;
        scripts = scriptsBureau;
        if (EstMacOS11OuPlus(plateforme, DonneSousPlateforme()))
            supplementaires = OptionsXSLSupplementaires::kOptTrianglesMinces;
        // The user's font and size come from the preferences, so without a context the page keeps
        // the rules of its style sheet.
        if (contexte) {
            typPoliceAffichage const police = contexte->DonnePrefs().DonnePrefsPrivees().DonnePoliceDictionnaires();
            AjouteReglesPoliceCSS(regles, police.nom, police.taille);
        }
    } else if (plateforme == kPlateformeWin) {
        ajustements = OptionsXSLAjustements::kAjustementsWindows;
        scripts = scriptsBureau;
    } else if (plateforme == kPlateformeLinux) {
        ajustements = OptionsXSLAjustements::kAjustementsLinux;
        scripts = scriptsBureau;
    } else if (ipad || iphone) {
        // The two devices share everything but their own adjustments, the compact format of the
        // iPhone and the width class of the iPad.
        ajustements = (ipad ? OptionsXSLAjustements::kAjustementsIPad : OptionsXSLAjustements::kAjustementsIPhone) |
                      OptionsXSLAjustements::kAjustementsContextesQmo;
        scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        supplementaires = OptionsXSLSupplementaires::kOuvreBulleMarque | OptionsXSLSupplementaires::kOptTrianglesMinces;
        degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
        entete = OptionsXSL::kSansEntete;
        presentation = OptionsXSL::kPresentationNative;
        if (iphone)
            format = OptionsXSL::kFormatCompact;
        if (ipad)
            classes.Ajoute(UniChaine(AfficheModeCompact() ? u"ajustementsCompact" : u"ajustementsRegulier"));
        classes.Ajoute(UniChaine(u"ajustementsContenu"));
        classes.Ajoute(UniChaine(u"pourDegrades"));
        // The bit is added to the options already set, before the page is made. It stays on the
        // generator, where later calls to DonneOptionsPage see it.
        MetsOptionsPage(static_cast<uint8_t>(DonneOptionsPage() | kOptionZoneNote));
    }
    // Dark mode is recognised by DonneXMLModeSombre giving a text that is not empty. The classes
    // and rules are moved, so they must be complete by now.
    OptionsXSL options(avenir ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere, format,
                       DonneXMLModeSombre().EstVide() ? OptionsXSL::kModeClair : OptionsXSL::kModeSombre, entete,
                       presentation, OptionsXSLAjustements(ajustements), OptionsXSLJavaScript(scripts),
                       OptionsXSLSupplementaires(supplementaires), OptionsXSLDegrades(degrades), std::move(classes),
                       std::move(regles));
    // The page replaces the content of the buffer that served to write the article. The caller
    // receives a reference to it, valid until the next writing empties the buffer, and must copy
    // the text to keep it longer.
    PreteXML() = DonneXMLComplet(synonymes ? tcSynonymes : tcAntonymes, std::move(options));
    return PreteXML();
}
