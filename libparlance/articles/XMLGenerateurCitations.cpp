// The quotations article of a word or of a combination, and the examples panel
// of a combination or of a translation: each quotation with the occurrences of
// the word highlighted and its source, then the link to the list of sources.
// Quotations and their sources are sentences of outside documents: every text
// is cleaned of what XML cannot carry and escaped whole.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/markup/TexteXMLValide.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/constants/VocabulaireOuvrages.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

// A text from the corpus for an element: cleaned, and every "&" made a
// reference first, so that the base's escaping (which keeps references it
// knows) turns no "&lt;" of a sentence into markup.
UniChaine TexteCorpus(std::u16string_view texte)
{
    // Cleaning comes first, so the loop and the markup that follows see only characters that XML
    // can carry.
    std::u16string const propre = TexteXMLValide(texte);
    std::u16string sortie;
    sortie.reserve(propre.size());
    for (char16_t c : propre) {
        // A sentence that contains "&lt;" becomes "&amp;lt;" and is shown as it was written,
        // rather than as "<".
        if (c == u'&')
            sortie += u"&amp;";
        else
            sortie += c;
    }
    return UniChaine(std::u16string_view(sortie));
}

// A text from the corpus for an attribute.
UniChaine AttributCorpus(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(UniChaine(std::u16string_view(TexteXMLValide(texte.Texte()))));
}

} // namespace

XMLGenerateurCitationsImpl::XMLGenerateurCitationsImpl(ContextePerso &contexte)
    : XMLGenerateurOuvrageImpl(contexte, UniChaine())
{
}

XMLGenerateurCitationsImpl::XMLGenerateurCitationsImpl(ContextePerso const &contexte)
    : XMLGenerateurOuvrageImpl(contexte)
{
}

XMLGenerateurCitationsImpl::~XMLGenerateurCitationsImpl()
{
    // The list holds raw pointers that this object owns; each came through AjouteCitation, which
    // gave up its own ownership. Code that removes an element from the list must delete it as
    // well.
    for (CitationAffichee *citation : citations)
        delete citation;
}

void XMLGenerateurCitationsImpl::AjouteCitation(std::unique_ptr<CitationAffichee> citation)
{
    if (!citation)
        return;
    // The pointer is stored before it is released: if push_back throws while growing the list, the
    // unique_ptr still owns the quotation and frees it. Releasing first would leak it.
    citations.push_back(citation.get());
    citation.release();
}

UniChaine XMLGenerateurCitationsImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"citation");
}

// Returns the opening of a source element, with the title and author of a literary source. The
// element is left open: GenereXMLCitation adds the source text and then kFinSource, so a new
// caller has to close it too.
UniChaine XMLGenerateurCitationsImpl::GenereXMLSource(bool web, UniChaine const &url, UniChaine const &titre,
                                                      UniChaine const &auteur)
{
    using namespace xmlouv;
    // Only a web address may become a link: "javascript:", "file:" or a bare
    // package name in the address give none.
    UniChaine const adresse = EstAdresseWeb(url.Texte()) ? AttributCorpus(url) : UniChaine();
    UniChaine xml;
    // The arguments are passed by address and must follow the order of the places in kDebutSource.
    // A rejected address still fills its place, with an empty string.
    xml.Format(kDebutSource, web ? &kTypeSourceWeb : &kTypeSourceLitteraire, &adresse);
    // Title and author are written for literary sources only, each when it is not empty; for a web
    // source both arguments are ignored.
    if (!web) {
        if (!titre.EstVide())
            xml += kDebutTitre + AttributCorpus(titre) + kFinTitre;
        if (!auteur.EstVide())
            xml += kDebutAuteur + AttributCorpus(auteur) + kFinAuteur;
    }
    return xml;
}

// Needs a context, a censored headword and a filter level of exactly 1; with no context nothing is
// filtered.
bool XMLGenerateurCitationsImpl::EstFiltre() const
{
    ContextePerso const *contexte = DonneContextePerso();
    return contexte && EstVedetteCensuree() && int32_t(contexte->DonnePrefsPrivees().DonneNiveauFiltrage()) == 1;
}

// The language is a parameter because the examples of a translation take their title in the
// language of the labels, not in that of the headword. Without a context the French source text is
// returned as it is.
UniChaine XMLGenerateurCitationsImpl::Titre(eLangue langue, char const *texte, char const *commentaire) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine(texte, UniChaine::kCodageUTF8, -1);
    return static_cast<UniChaine>(Localiser(*contexte, langue, ChaineLocalisable(texte, commentaire, "LingL")));
}

// Both forms go to the localisation, and the fixed count of 2 selects the plural one. Without a
// context the French plural is returned directly.
UniChaine XMLGenerateurCitationsImpl::TitrePluriel(eLangue langue, char const *singulier, char const *pluriel,
                                                   char const *commentaire) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine(pluriel, UniChaine::kCodageUTF8, -1);
    // The header counts its quotations itself: the title is always the plural.
    return static_cast<UniChaine>(
        Localiser(*contexte, langue, ChaineLocalisablePluriel(singulier, pluriel, commentaire, "LingL"), 2));
}

// Appends one quotation to the shared buffer: its text, cut if too long, with the highlighted
// intervals marked, then its source. All positions count UTF-16 units of the raw text, so the text
// is sliced first and escaped piece by piece; escaping it first would shift every interval.
void XMLGenerateurCitationsImpl::GenereXMLCitation(CitationAffichee const &citation)
{
    UniChaine &xml = PreteXML();
    xml += UniChaine(u"<citation>");
    std::u16string_view texte = citation.texte.Prete();
    bool const coupe = texte.size() > std::size_t(kLongueurMaxCitation);
    if (coupe) {
        // If the last unit kept is the first half of a surrogate pair, the cut moves back by one.
        // With a limit of 10 and a first half at index 9, nine units are kept and the whole
        // character is dropped.
        std::size_t fin = std::size_t(kLongueurMaxCitation);
        // Never between the halves of a pair.
        if (texte[fin - 1] >= 0xD800 && texte[fin - 1] <= 0xDBFF)
            --fin;
        texte = texte.substr(0, fin);
    }
    // Measured after the cut, so an interval that runs beyond the shortened text is rejected
    // below; whatever part of it remains is written without highlighting.
    int32_t const longueur = int32_t(texte.size());

    // Writes the units from debut up to, but not including, fin. An empty range writes nothing, as
    // when a highlight opens the text or two highlights touch.
    auto ecris = [&](std::size_t debut, std::size_t fin) {
        if (fin > debut)
            SurligneVedette(TexteCorpus(texte.substr(debut, fin - debut)), xml, false, true, true, false, nullptr,
                            nullptr);
    };
    // A copy, since the quotation is const and the intervals must be in order of their start for
    // the single pass below. The sort is stable: of two intervals with the same start, the first
    // given is the one kept.
    std::vector<std::pair<int32_t, int32_t>> intervalles = citation.surlignes;
    std::stable_sort(intervalles.begin(), intervalles.end(),
                     [](auto const &a, auto const &b) { return a.first < b.first; });
    // Everything before curseur has been written. With (10,15), (12,20) and (30,35), the pass
    // writes 0-10 plain and 10-15 highlighted, skips the second interval because 12 < 15, then
    // writes 15-30 plain and 30-35 highlighted. Starting at 0 also rejects negative starts.
    int32_t curseur = 0;
    for (auto const &[debut, fin] : intervalles) {
        // Overlapping, empty or reversed intervals, and those past the text,
        // are left out.
        if (debut < curseur || debut >= fin || fin > longueur)
            continue;
        ecris(std::size_t(curseur), std::size_t(debut));
        GenereDebutSurlignay();
        ecris(std::size_t(debut), std::size_t(fin));
        GenereFinSurlignay();
        curseur = fin;
    }
    // The rest after the last highlight, or the whole text when no interval was kept. Without it
    // the end of the quotation would be lost.
    ecris(std::size_t(curseur), texte.size());
    if (coupe)
        xml += UniChaine(u"…");

    // Only type 1 is literary; any other value is handled as a web source.
    bool const litteraire = citation.typeSource == 1;
    // The order of the array is not that of the parameters: 1 is the address, 3 the title and 2
    // the author. Entry 0, the text of the source, is written next, inside the element this call
    // leaves open.
    xml += GenereXMLSource(!litteraire, citation.sources[1], citation.sources[3], citation.sources[2]);
    SurligneVedette(TexteCorpus(citation.sources[0].Texte()), xml, false, true, true, false, nullptr, nullptr);
    xml += xmlouv::kFinSource;
    xml += UniChaine(u"</citation>\n");
}

// Writes the body shared by the article and the examples panel. censure replaces the whole body
// with the censored-word notice, and exemples adds the external search link.
void XMLGenerateurCitationsImpl::GenereXMLContenu(bool censure, bool exemples)
{
    UniChaine &xml = PreteXML();
    // Returns before contenu_citations is opened, so the notice stands alone and no element is
    // left unclosed.
    if (censure) {
        GenereXMLMotCensuray();
        return;
    }
    xml += UniChaine(u"<contenu_citations>");
    // With no quotations the list element is left out altogether, but the information block with
    // the link to the sources is still written.
    if (!citations.empty()) {
        xml += UniChaine(u"<listecitations>");
        for (CitationAffichee const *citation : citations)
            GenereXMLCitation(*citation);
        xml += UniChaine(u"</listecitations>\n");
    }
    xml += UniChaine(u"<infocitation>");
    eLangue const langue = PreteMotHomographe().DonneLangue();
    if (exemples) {
        UniChaine url;
        if (ContextePerso const *contexte = DonneContextePerso()) {
            UniChemin const dossier = EmplacementFichiers::DonneCheminDesAutresRessources();
            if (!dossier.EstVide()) {
                UniChaine const fichier(
                    dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(u"MoteursRecherche.txt", -1)));
                // The address comes from the engines' file, for the engine chosen in the user's
                // preferences; the last argument tells whether the headword is English.
                url = DonneURLPourMoteurDeRecherche(
                    fichier,
                    DonneMoteurDeRechercheExterne(int32_t(contexte->DonnePrefsPrivees().MoteurRechercheExterne())),
                    langue == eLangue::Anglais);
            }
        }
        // The engines' addresses mark the searched text's place with "{1}";
        // an address without it takes the text at its end.
        UniChaine const mot = DonneFormeCanon().DonneChaineEchappayPourcent(UniChaine(), UniChaine());
        // An address with "?q={1}&n=5" gets the word in the middle, and one ending in "?q=" gets
        // it at the end. The word is already percent-encoded at this point, so its own spaces or
        // "&" cannot break the query.
        UniChaine adresse = url;
        if (adresse.Texte().find(u"{1}") != std::u16string::npos)
            adresse.Remplace(UniChaine(u"{1}"), mot);
        else
            adresse += mot;
        // Escaped only once the word is in place, so the attribute as a whole is covered,
        // including any "&" between the parameters of the address.
        UniChaine const requete = EchappeTexteExterne(adresse);
        xml += UniChaine(u"<lien_recherche_externe requete=\"") + requete + UniChaine(u"\"/>");
    }
    // The list of sources, under the resources folder: "Combi/FR/Sources/index.html".
    UniChaine const code = NomLangue::CodeISO(langue);
    UniChaine const chemin = UniChaine(u"Combi/") + NomLangue::CodeISOMaj(langue) + UniChaine(u"/Sources/index.html");
    xml += UniChaine(u"<listedessources langue=\"") + EchappeTexteExterne(code) + UniChaine(u"\" cheminRelatif=\"") +
           EchappeTexteExterne(chemin) + UniChaine(u"\"/>\n");
    xml += UniChaine(u"</infocitation>\n");
    xml += UniChaine(u"</contenu_citations>\n");
}

// Builds the article of a word from an emptied buffer. The calls append in order and the opening
// and closing ones nest, container around work, with the foot of the page between the two
// closings; moving one breaks the nesting.
UniChaine XMLGenerateurCitationsImpl::DonneXMLArticleCitations()
{
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcCitations);
    GenereDebutOuvrage();
    eLangue const langue = PreteMotHomographe().DonneLangue();
    // Without quotations there is nothing to hide, so an empty article says that there are none,
    // even for a censored word.
    bool const censure = !citations.empty() && EstFiltre();
    UniChaine titre;
    if (citations.empty())
        titre = Titre(langue, "Aucune citation répertoriée", "Titre d'entête de l'ouvrage Citation");
    else if (censure)
        titre = Titre(langue, "Citations\u00A0: accès contrôlé",
                      "Titre d'entête de l'ouvrage Citation pour les mots censurés");
    else
        titre = TitrePluriel(langue, "Citation avec {1}", "Citations avec {1}",
                             "Titre d'entête de l'ouvrage Citation. {1} est le mot et sa catégorie.");
    GenereXMLTitre(UniChaine(u"citation"), UniChaine(u"Citation"), titre, int64_t(citations.size()));
    GenereXMLContenu(censure, false);
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

// Same sequence as the article, with another content type and titles. The title depends on two
// things: whether the panel is for a translation or a combination, and whether it has any
// quotations.
UniChaine XMLGenerateurCitationsImpl::DonneXMLArticleExemples()
{
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcCitationsExemples);
    GenereDebutOuvrage();
    UniChaine titre;
    if (estTraduction) {
        // The language of the labels is stored as a plain number and converted here; for a
        // combination, the headword's language is used instead.
        auto const langue = static_cast<eLangue>(langueEtiquettes);
        char const *const commentaire = "Exemples d'une traduction. {1} est la traduction.";
        titre = citations.empty() ? Titre(langue, "Aucun exemple pour {1}", commentaire)
                                  : Titre(langue, "Exemples de {1}", commentaire);
    } else {
        eLangue const langue = PreteMotHomographe().DonneLangue();
        char const *const commentaire = "Ouvrage Citation, titre d'entête. {1} est la locution.";
        titre = citations.empty()
                    ? Titre(langue, "Aucun exemple de la cooccurrence {1}", commentaire)
                    : TitrePluriel(langue, "Exemple de la cooccurrence {1}", "Exemples de la cooccurrence {1}",
                                   commentaire);
    }
    GenereXMLTitre(UniChaine(u"exemplecooc"), UniChaine(u"Exemple"), titre, int64_t(citations.size()));
    GenereXMLContenu(false, true);
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

// Chooses the builder for the content type. Any other type gives an empty string and leaves the
// buffer alone.
UniChaine XMLGenerateurCitationsImpl::DonneXMLPartiel(eTypeContenu type)
{
    if (type == tcCitations)
        return DonneXMLArticleCitations();
    if (type == tcCitationsExemples)
        return DonneXMLArticleExemples();
    return UniChaine();
}

// Sets the page options in two steps: defaults that depend on article or examples, then changes
// for the platform. On a platform that no branch recognises, the defaults stand.
OptionsXSL XMLGenerateurCitationsImpl::OptionsDocument(bool exemples) const
{
    ContextePerso const *contexte = DonneContextePerso();
    UniChaine const plateforme = DonnePlateforme();
    bool const phylactere = PreteVarianteContenu() == kVariantePhylactere;
    ChoixOptionsPage choix;
    choix.format = exemples ? OptionsXSL::kFormatCompact : OptionsXSL::kFormatLarge;
    choix.entete = exemples ? OptionsXSL::kEnteteDefile : OptionsXSL::kEnteteFixe;
    choix.presentation =
        !exemples ? OptionsXSL::kPresentationDefautPrincipal
                  : (phylactere ? OptionsXSL::kPresentationDefautPhylactere : OptionsXSL::kPresentationDefautSecondaire);
    // The call receives the fields to adjust and reports whether the platform is a desktop, so it
    // has to run before the tablet and phone branches are considered.
    if (AjusteOptionsBureau(plateforme, contexte, choix.ajustements, choix.scripts, choix.regles)) {
        if (plateforme == UniChaine(u"mac") && exemples)
            choix.degrades = OptionsXSLDegrades::kDegradeBas;
    } else if (plateforme == UniChaine(u"ipad")) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPad | OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.presentation = OptionsXSL::kPresentationNative;
        if (exemples) {
            choix.supplementaires = OptionsXSLSupplementaires::kLienSurFormeCanonique;
            // The conditional covers the whole combination, since "|" binds tighter than "?:":
            // compact mode gets no gradient, the regular mode gets both top and bottom.
            choix.degrades =
                AfficheModeCompact() ? 0 : OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
            choix.classes.Ajoute(
                UniChaine(AfficheModeCompact() ? u"ajustementsPhylactere" : u"ajustementsPanneauxSecondaires"));
            choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
        } else {
            // Replaces the fixed header set as the default for the article above; the examples
            // panel keeps its scrolling header on this platform.
            choix.entete = OptionsXSL::kSansEntete;
            choix.degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
            choix.classes.Ajoute(UniChaine(AfficheModeCompact() ? u"ajustementsCompact" : u"ajustementsRegulier"));
            choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
            choix.classes.Ajoute(UniChaine(u"pourDegrades"));
        }
    } else if (plateforme == UniChaine(u"iphone")) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPhone | OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.presentation = OptionsXSL::kPresentationNative;
        if (exemples) {
            choix.classes.Ajoute(UniChaine(u"ajustementsPhylactere"));
            choix.classes.Ajoute(UniChaine(u"ajustementsiPhone"));
            choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
        } else {
            // The article starts from the wide format, too wide a default for this branch, so it
            // takes the compact one that the examples already have.
            choix.format = OptionsXSL::kFormatCompact;
            choix.entete = OptionsXSL::kSansEntete;
            choix.degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
            choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
            choix.classes.Ajoute(UniChaine(u"pourDegrades"));
        }
    }
    return OptionsDePage(*this, std::move(choix));
}

UniChaine XMLGenerateurCitationsImpl::DonneXMLCitations()
{
    return DonneXMLComplet(tcCitations, OptionsDocument(false));
}

// Serves the examples of a combination and those of a translation alike: the page options are the
// same, and estTraduction affects only the title.
UniChaine XMLGenerateurCitationsImpl::DonneXMLExemplesCooc()
{
    return DonneXMLComplet(tcCitationsExemples, OptionsDocument(true));
}

// This article has no dynamic update, so the script is empty whatever the arguments.
UniChaine XMLGenerateurCitationsImpl::GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *,
                                                                         InterfaceRovavo *, ParametresLien &)
{
    return UniChaine();
}

// Answers a link with the content alone, built from the quotations already added to this object;
// nothing is loaded here. A missing type, or one other than the two quotation types, gives an
// empty string.
UniChaine XMLGenerateurCitationsImpl::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &parametres,
                                                              bool)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    if (!type)
        return UniChaine();
    eTypeContenu const contenu = DonneTypeContenuPourChaine(*type);
    if (contenu != tcCitations && contenu != tcCitationsExemples)
        return UniChaine();
    return DonneXMLPartiel(contenu);
}
