#pragma once

// What the base implementation of the work generators shares with every work: the
// content-variant names, the sub-platform text, the anchors and list marks, the
// escaping of raw text, the openings of usage marks, the summary clean-up and the
// external search links. Operations that need a generator's own data take the
// values they need as arguments, so that the generators and their tests can call
// them directly.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/MotsMarquesOuvrage.h"
#include "libparlance/types/SurlignageTexte.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class InterfaceRovavoImpl;
class MotResultatImpl;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT XMLGenerateurOuvrageImpl : public virtual XMLGenerateurOuvrage {
public:
    static VarianteContenu const kVarianteDevinerMot;
    static VarianteContenu const kVarianteDevinerMotPatrimoine;
    static VarianteContenu const kVarianteDiaporama;
    static VarianteContenu const kVariantePhylactere;
    static VarianteContenu const kVariantePhylactereGuide;

    // The operating-system version text: empty (the engine knows none), set on the
    // first request under its own mutex; safe from any thread.
    static UniChaine const &DonneSousPlateforme();

    static UniChaine const kAncrePremierSurlignement; // "<premiersurlignement/>"
    static UniChaine const kDebutListeMarque;         // "<liste type="marque">"
    static UniChaine const kFinListeMarque;           // "</liste>\n"

    bool UtiliseXSLCompact() const { return true; }

    // Raw dictionary text made fit for the article XML, in this order: an "&" that
    // does not start a known HTML entity or a character reference becomes "&amp;";
    // U+0007 is removed; "\<" and "\>" become "&lt;" and "&gt;"; with the first or
    // the second flag, or for a one-character text, "<" and ">" become "&lt;" and
    // "&gt;"; with the third flag a double quote becomes "&#34;".
    // Meant for the engine's own data, whose markup it keeps: text from outside the
    // engine goes through EchappeTexteExterne instead.
    static UniChaine EchappeChaineBrute(UniChaine const &texte, bool echappeChevrons, bool echappeChevrons2,
                                        bool echappeGuillemets);
    // Text from outside the engine's data (a user's headword, search string,
    // personal-dictionary word, search complement) for an element or an attribute:
    // every "&", "<", ">", '"' and "'" becomes its reference, so that it can add no
    // markup and no entity.
    static UniChaine EchappeTexteExterne(UniChaine const &texte);
    // A web address a page may open: http or https with a host. Any other scheme
    // (javascript:, file:, data:, a program's own scheme) gives no link.
    static bool EstAdresseWeb(std::u16string_view url);

    // A usage mark as the article writes it.
    using InfoMarque = ouvrage::InfoMarque;
    // The opening element of the mark, chosen by its kind; each double quote of the
    // explanation becomes "&quot;".
    static UniChaine DonneXMLDebutMarque(InfoMarque const &marque);

    // A definition made into a summary: the inline tags of emphasis and labels are
    // removed (not their content), "<nnbsp/>" becomes a thin space, and the
    // encyclopedia and heritage spans are removed with their content.
    static UniChaine NettoieChainePourResume(UniChaine const &texte);

    // True only for the platform "mac" when the sub-platform text, cut at "_",
    // starts with a number greater than 10.
    static bool EstMacOS11OuPlus(UniChaine const &plateforme, UniChaine const &sousPlateforme);

    // The choice of language of a page: one entry per active language, the
    // interface language first. Nothing when fewer than two languages qualify.
    struct LangueActive {
        bool estCourante = false;
        UniChaine nom; // its localised long name
        int32_t code = 0;
    };
    static UniChaine GenereLanguesActives(std::vector<LangueActive> const &langues);

    // External search links. What the linguistic preferences and the work allow,
    // read by the generator and handed over here.
    struct PreferencesLiensExternes {
        // The terminology and statistics services, each on when its preference is
        // on and the work allows it: GDT, Termium, AcademieMedecine,
        // AcademiePharmacie, GoogleNgrams, GoogleTrends, UNTerm.
        bool services[7] = {};
        bool rechercheWebPermise = false;
        int32_t moteurRechercheExterne = 0; // 0 Google, 1 Yahoo!, 2 Bing, 3 DuckDuckGo, 4 Ecosia
        // "name|URL template" each; "%s" in the template stands for the word.
        std::vector<UniChaine> complementsUtilisateur;
    };
    static constexpr int kNbServices = 7;
    static UniChaine const &DonneIdentifiantService(int index);

    // The general search engine of the preference (any value out of 0 to 4: Google).
    static UniChaine DonneMoteurDeRechercheExterne(int32_t preference);
    // The label shown for an engine; an unknown identifier is shown itself, escaped.
    static UniChaine DonneEtiquetteMoteurPourMoteurDeRecherche(UniChaine const &identifiant);
    // The URL template of an engine from the engines file (a header line, then one
    // line per engine: name, URL, and optionally the English URL, cut at blanks):
    // the English one when anglais and the line has it, else the first. Empty when
    // the file cannot be read or names no such engine. The file is read at each call.
    static UniChaine DonneURLPourMoteurDeRecherche(UniChaine const &cheminFichier, UniChaine const &identifiant,
                                                   bool anglais);
    // One "lien_recherche_externe" element.
    static UniChaine GenereXMLLienExterneBalise(UniChaine const &url, UniChaine const &graphie,
                                                UniChaine const &identifiant, UniChaine const &etiquette);
    // Every external link for the word, in order: the services that are on, the
    // general engine when web search is allowed, then the user's complements. An
    // engine without a URL in the file gives no link. A complement gives a link only
    // when it holds exactly one "|", its template holds a "%s" not preceded by "%"
    // (which becomes "{1}") and the template is an http or https URL.
    static UniChaine GenereXMLLienExterne(UniChaine const &graphie, bool anglais,
                                          PreferencesLiensExternes const &preferences,
                                          UniChaine const &cheminFichierMoteurs);

    // The display mark the records of the articles keep.
    using Marque = InfoMarque;

    // ---- Highlighting the headword in a text ----
    // A stretch of a text to highlight (libparlance/types/SurlignageTexte.h).
    using PositionSurlignement = surlignage::PositionSurlignement;
    using eTypeSurlignement = surlignage::eTypeSurlignement;
    // The text is marked up (between the highlighting markers), or masked (one
    // asterisk per unit).
    static constexpr eTypeSurlignement kSurlignementMarque = surlignage::kSurlignementMarque;
    static constexpr eTypeSurlignement kSurlignementMasque = surlignage::kSurlignementMasque;
    using ListeTextesASurligner = surlignage::ListeTextesASurligner;
    // Appends the texts that stand for the words of the list (each word's
    // spelling, canonical form and, through a lexical interface of the engine,
    // its written forms), each text once, all of the kind given.
    static void TrouveVedettesASurligner(InterfaceRovavo *interface,
                                         std::list<InterfaceRovavo_MotResultat *> const &mots,
                                         ListeTextesASurligner &textes, eTypeSurlignement type);
    // The stretches of a text where those texts occur, and the text written with
    // them (libparlance/types/SurlignageTexte.h).
    static void TrouveIntervalleSurligneVedetteAvecListeChaine(UniChaine const &texte,
                                                              ListeTextesASurligner const &textes,
                                                              std::set<PositionSurlignement> &positions,
                                                              bool motsEntiers)
    {
        surlignage::TrouveIntervalleSurligneVedetteAvecListeChaine(texte, textes, positions, motsEntiers);
    }
    static void SurligneVedetteAvecListePositionSurlignement(UniChaine const &texte,
                                                            std::set<PositionSurlignement> const &positions,
                                                            UniChaine &sortie, int *nbMarques, int *nbMasques)
    {
        surlignage::SurligneVedetteAvecListePositionSurlignement(texte, positions, sortie, nbMarques, nbMasques);
    }

    // The headword record of the article, and a homograph as an article links it.
    using MotHomographe = ouvrage::MotHomographe;
    using MotHomographePourLien = ouvrage::MotHomographePourLien;
    using ListeHomographes = std::list<MotHomographePourLien>;

    // A link to a language-guide article. Without a language (0) there is no link,
    // and the article number is not read.
    struct LIBPARLANCE_EXPORT LienGuide {
        UniChaine nomGuide;
        UniChaine texteLien;
        int32_t langue = 0;
        int32_t noArticle = 0;
        UniChaine etiquette;

        bool EstLien() const { return langue != 0; }
    };

    // The kinds of page; a generator starts as kPageArticle.
    static constexpr int32_t kPageMultiMotsTraductions = 1;
    static constexpr int32_t kPageArticle = 2;
    static constexpr int32_t kPageSansIdentifiant = 3;

    XMLGenerateurOuvrageImpl() = default;
    // A generator of a personal context (not owned; it outlives the generator),
    // optionally for a searched text.
    explicit XMLGenerateurOuvrageImpl(ContextePerso &contexte, UniChaine chaineRecherchee = UniChaine());
    // The generators only read their context: the lexical interface's factories
    // hand them the context they hold.
    explicit XMLGenerateurOuvrageImpl(ContextePerso const &contexte);
    XMLGenerateurOuvrageImpl(XMLGenerateurOuvrageImpl const &) = default;
    XMLGenerateurOuvrageImpl &operator=(XMLGenerateurOuvrageImpl const &) = default;
    ~XMLGenerateurOuvrageImpl() override;

    // The article's output, to which the Genere operations append.
    UniChaine &PreteXML() { return xml; }
    UniChaine const &PreteXML() const { return xml; }
    // When the text is not empty: the opening tag, the text escaped for XML, the
    // closing tag.
    void GenereHTMLTexteEntreBaliseSiADuContenu(UniChaine const &ouvrante, UniChaine const &texte,
                                               UniChaine const &fermante);
    void GenereHTMLBaliseOuvranteFermanteSi(UniChaine const &balise, bool si);
    // The marks that are not hidden, at most nbMax of them (0xFFFFFFFF: no limit),
    // between the marks-list markers; nothing for nbMax 0 or when every mark is
    // hidden.
    void GenereXMLLstMarque(std::list<Marque> const &marques, eLangue langue, uint32_t nbMax);
    // The ISO code of the language ("fr", "en"), that of French for any other.
    static UniChaine DonneAttributXMLLangue(eLangue langue);
    // The language's code in guide links ("fr", "en").
    static UniChaine const &LangueHrefSelonLangue(eLangue langue);
    static bool EstMarqueCensure(Marque const &marque) { return marque.censure; }

    // Whether the article has content that censorship does not hide.
    bool AContenuSansCensure() const { return contenuSansCensure; }
    bool EstCensure() const { return censure; }
    void MetsCensure(bool valeur) { censure = valeur; }

    // The headword built from a word result through the lexical interface (which
    // gives its long category); the word result stays the caller's.
    XMLGenerateurOuvrageImpl(ContextePerso &contexte, InterfaceRovavoImpl *interface, MotResultatImpl const *mot);

    // Null for a generator made without a context.
    ContextePerso *DonneContextePerso() const { return contexte; }
    UniChaine const &PreteChaineRecherchee() const { return chaineRecherchee; }
    MotHomographe &PreteMotHomographe() { return motHomographe; }
    MotHomographe const &PreteMotHomographe() const { return motHomographe; }

    // ---- The headword and its homographs ----
    // The headword becomes the link homograph (its record and both primary
    // keys); censure marks a censored headword. Taken by value: a record made
    // for the call is moved in rather than copied twice.
    void MetsVedette(MotHomographePourLien vedette, bool censure);
    // The headword as links name it (dictionary, numbers, keys), as last given
    // to MetsVedette; the headword record keeps only its texts.
    MotHomographePourLien const &PreteVedetteLien() const { return vedetteLien; }
    // Whether the headword may be censored, as its word result says.
    void MetsVedetteCensuree(bool censuree) { vedetteCensuree = censuree; }
    // Some words have the headword as their translation (the words themselves
    // are PreteAutresHomographes): the page offers the translations' switch.
    bool ATraductions() const { return aTraductions; }
    void MetsATraductions(bool valeur) { aTraductions = valeur; }
    UniChaine const &PreteClePrimaireVedette() const { return clePrimaireVedette; }
    UniChaine const &PreteClePrimaireFlexionVedette() const { return clePrimaireFlexionVedette; }
    bool EstVedetteCensuree() const { return vedetteCensuree; }
    ListeHomographes &PreteHomographes() { return homographes; }
    ListeHomographes const &PreteHomographes() const { return homographes; }
    ListeHomographes &PreteHomographesAutreLangue() { return homographesAutreLangue; }
    ListeHomographes const &PreteHomographesAutreLangue() const { return homographesAutreLangue; }
    int32_t TypePage() const { return typePage; }
    void MetsTypePage(int32_t valeur) { typePage = valeur; }

    // When set, the highlighting of each text the article writes also counts
    // its words (the discovery features read the count).
    bool CompteMots = false;
    // The occurrences of the headword masked so far.
    int32_t DonneNbMotEtoile() const { return nbMotEtoile; }

    // The name of the work in the pages' links and anchors; each generator gives
    // its own, the bare work generator none.
    virtual UniChaine IdentifiantOuvrage() const { return UniChaine(); }

    // No partial page and no script of dynamic update unless a generator has them.
    UniChaine DonneXMLPartiel(eTypeContenu) override { return UniChaine(); }
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }

    // ---- Page state the generation steps read and write ----
    // The headword's written form.
    UniChaine const &DonneFormeCanon() const { return motHomographe.Graphie(); }
    // The classes of the page body; a const generator may still set them while it
    // writes its page.
    UniChaine const &ClassesBody() const { return classesBody; }
    void MetsClassesBody(UniChaine const &classes) const { classesBody = classes; }
    bool AfficheModeCompact() const { return modeCompact; }
    virtual void MetsAffichageCompact(bool compact) { modeCompact = compact; }
    VarianteContenu const &PreteVarianteContenu() const { return varianteContenu; }
    void MetsVarianteContenu(VarianteContenu const &variante) { varianteContenu = variante; }
    bool OnDelimiteMotParBalise() const { return delimiteMotParBalise; }
    void MetsOnDelimiteMotParBalise(bool delimite) { delimiteMotParBalise = delimite; }
    // Handed by address to the highlighting steps, which advance it.
    int32_t &PreteCompteurSurlignement() { return compteurSurlignement; }
    // The texts to highlight, then those to hide, in the order given.
    void MetsChainesASurligner(UniChaine const &texte) { chainesSurlignees.emplace_back(kSurlignementMarque, texte); }
    void MetsChainesACacher(UniChaine const &texte) { chainesSurlignees.emplace_back(kSurlignementMasque, texte); }
    ListeTextesASurligner const &PreteChainesSurlignees() const { return chainesSurlignees; }
    // A third list of homographs, after those of the header and of the other
    // language: the words whose translations GenereTraductionsMot writes.
    ListeHomographes &PreteAutresHomographes() { return autresHomographes; }
    ListeHomographes const &PreteAutresHomographes() const { return autresHomographes; }
    // The footnote zone: its two texts and its number of notes (the zone is written
    // only above 0), and whether its text is highlighted.
    UniChaine &PreteTexteZoneNote() { return texteZoneNote; }
    UniChaine &PreteTexteZoneNoteSuite() { return texteZoneNoteSuite; }
    virtual int32_t DonneNbNotesZoneNote() const { return nbNotesZoneNote; }
    void MetsNbNotesZoneNote(int32_t nb) { nbNotesZoneNote = nb; }
    bool SurligneZoneNote() const { return surligneZoneNote; }
    void MetsSurligneZoneNote(bool surligne) { surligneZoneNote = surligne; }
    // A second headword, absent unless a page has two.
    std::optional<MotHomographePourLien> const &PreteSecondeVedette() const { return secondeVedette; }
    void MetsSecondeVedette(MotHomographePourLien const &vedette) { secondeVedette = vedette; }
    void EffaceSecondeVedette() { secondeVedette.reset(); }
    // Four option bytes; in the second, bit 0 is read by the page header and bit 3
    // enables the footnote zone.
    static constexpr uint8_t kOptionEnteteBit0 = 0x01;
    static constexpr uint8_t kOptionZoneNote = 0x08;
    uint8_t DonneOctetOptions(int index) const { return octetsOptions[index]; }
    void MetsOctetOptions(int index, uint8_t valeur) { octetsOptions[index] = valeur; }
    bool OptionEntete() const { return optionEntete; }
    void MetsOptionEntete(bool option) { optionEntete = option; }
    virtual uint32_t DonnePourcentageTailleTexte() { return pourcentageTailleTexte; }
    virtual void MetsPourcentageTailleTexte(uint32_t pourcentage) { pourcentageTailleTexte = pourcentage; }
    // The header fills an empty title with the headword in bold.
    virtual UniChaine DonneTitreXMLEntete() { return titreXMLEntete; }
    void MetsTitreXMLEntete(UniChaine const &titre) { titreXMLEntete = titre; }
    // When false the page shows no link to outside search services.
    bool LiensExternesAffiches() const { return liensExternesAffiches; }
    void MetsLiensExternesAffiches(bool affiches) { liensExternesAffiches = affiches; }
    bool RetirePointFinalVedette() const { return retirePointFinal; }
    void MetsRetirePointFinalVedette(bool retire) { retirePointFinal = retire; }
    // Values the generation steps give their meaning to; they are kept and copied.
    int32_t DonneValeurReservee() const { return valeurReservee; }
    void MetsValeurReservee(int32_t valeur) { valeurReservee = valeur; }
    bool DonneOptionReservee() const { return optionReservee; }
    void MetsOptionReservee(bool option) { optionReservee = option; }
    UniChaine &PreteTexteReserve() { return texteReserve; }

    // ================= Writing the page =================
    // The operations named Genere append to the article's output. Texts given to
    // the skeleton writers are markup already; the headword, categories, region
    // and other values from the data go through EchappeChaineBrute, text from
    // outside the engine through EchappeTexteExterne.

    // The headword's encoded fragment (the header's and the verbal link's): the
    // vedette's own, given by MetsVedette, unless a page sets another after it.
    UniChaine const &PreteFragmentVedette() const { return fragmentVedette; }
    void MetsFragmentVedette(UniChaine const &fragment) { fragmentVedette = fragment; }
    // The verb a participle links to, written only when wanted.
    MotHomographePourLien &PreteVerbeLie() { return verbeLie; }
    void MetsLienMotVerbal(bool voulu) { lienMotVerbal = voulu; }
    void MetsLiensAncres(bool voulus) { liensAncres = voulus; }
    void MetsPageDicoPerso(bool dicoPerso) { pageDicoPerso = dicoPerso ? 1 : 0; }
    // The page options byte: bit 0 withholds censored content, bit 3 writes the
    // note zone.
    uint8_t DonneOptionsPage() const { return octetsOptions[1]; }
    void MetsOptionsPage(uint8_t options) { octetsOptions[1] = options; }
    // The presentation code: the verbal link is written only for 2.
    int32_t DonneCodePresentation() const { return valeurReservee; }

    // The container of a page, with its language, interface locale, region, work,
    // content type and title, then the phonetic alphabet's switch.
    void GenereXMLDebutContenant(eTypeContenu type);
    void GenereXMLFinContenant();
    void GenereXMLDebutChargementAjax(eTypeContenu type);
    void GenereXMLFinChargementAjax();
    // The article header with the headword (graphie and categorie empty: the
    // headword's own). The first header with a title pattern sets the header
    // title: the pattern with the headword in bold as its argument.
    void GenereDebutEntete(UniChaine const &type, UniChaine const &typeEtiquette, UniChaine const &titreEntete,
                           int64_t nb, UniChaine const &graphie, UniChaine const &categorie);
    virtual void GenereFinEntete();
    virtual void GenereXMLTitre(UniChaine const &type, UniChaine const &typeEtiquette, UniChaine const &titreEntete,
                                int64_t nb);
    void GenereDebutOuvrage();
    void GenereFinOuvrage();
    void GenereDebutContenu();
    void GenereFinContenu();
    void GenereDebutSurlignay();
    void GenereFinSurlignay();
    void GenereMotSurlignay(UniChaine const &mot);
    // One "*" per character; the member form counts the word.
    void GenereMotEtoile(UniChaine const &mot);
    static void GenereMotEtoile(UniChaine const &mot, UniChaine &sortie);
    void GenereXMLMotCensuray();
    void GenereXMLDebutBlocPrecision();
    void GenereXMLFinBlocPrecision();
    void GenereXMLDebutSousBlocRemarque(UniChaine const &type);
    void GenereXMLDebutSousBlocRemarque(UniChaine const &type, UniChaine const &longSingulier,
                                        UniChaine const &longPluriel, UniChaine const &courtSingulier,
                                        UniChaine const &courtPluriel, int64_t nb, UniChaine const &complement,
                                        bool important);
    void GenereXMLFinSousBlocRemarque();
    // The encyclopedia and outside search links of the word.
    void GenereXMLBlocComplement(UniChaine const &graphie, bool motInconnu);
    void GenereXMLBasDePage(bool zoneNote) const;
    virtual void GenereHTMLZoneNoteBasDePage() const;
    // The translations of the headword into the words of the third list, each
    // built by the language module of the headword (LibparlanceAbs::CreeTraductionMot);
    // nothing when the list is empty or no module serves the headword's language.
    void GenereTraductionsMot() const;
    void GenereXMLMotVerbal();
    void GenereHTMLEntreBalise(UniChaine const &balise, UniChaine const &texte);

    // The preferences' platform: "ipad", "iphone", "windows", "linux", else "mac".
    UniChaine DonnePlateforme() const;
    // Empty: every page carries the light mode unless the options say otherwise.
    UniChaine DonneXMLModeSombre() const;
    // Through the outside-links preferences of the context and the work.
    bool AfficheLienExterne() const;
    int32_t DonneNbLienExterne() const;
    void GenereXMLLienExterne(UniChaine const &graphie);
    virtual bool EstLienInteressantGDT() { return true; }
    virtual bool EstLienInteressantTermium() { return true; }
    virtual bool EstLienInteressantAcademieMedecine() { return true; }
    virtual bool EstLienInteressantAcademiePharmacie() { return true; }
    virtual bool EstLienInteressantGoogleNgrams() { return true; }
    virtual bool EstLienInteressantGoogleTrends() { return true; }
    virtual bool EstLienInteressantUNTerm() { return true; }
    // The language choice of the context's active languages that the filter keeps.
    static UniChaine GenereLanguesActives(ContextePerso const &contexte, eLangue langueCourante,
                                          std::function<bool(eLangue)> const &filtre);

    // The HTML of a page's own stylesheet instruction, on one line with its
    // apostrophes behind a backslash; only a sheet of our display folder is
    // followed (the name of a content type's sheet), any other gives nothing.
    static UniChaine ConvertirXMLAvecStylesheet(UniChaine const &xml);
    // The HTML of a fragment loaded into a shown page (the buffer is emptied).
    UniChaine ConvertirXMLVersHTML(UniChaine const &xml, eTypeContenu type);

    // ---- Homographs and guide links ----
    void GenereHomographes(UniChaine &sortie) const;
    virtual UniChaine DonneXMLLiensHomographes() const;
    // The "article" or "article_exp" element of a guide link; empty without a
    // language. The article's title is what titreRegle gives for its number
    // (the guides' search answers it), none without it. Texts come from the
    // guides' data and are escaped for their place.
    static UniChaine CreeLienGuides(LienGuide const &lien, UniChaine const &surligner,
                                    std::function<UniChaine(int)> const &titreRegle);

    // ---- Highlighting (the headword's forms in a text) ----
    // Replace the list: one text, or a set longest first.
    void MetsChaineASurligner(UniChaine const &texte);
    void MetsChaineACacher(UniChaine const &texte);
    void MetsChainesASurligner(std::set<UniChaine> const &textes);
    void MetsChainesACacher(std::set<UniChaine> const &textes);
    static void OrdonneChainesASurligner(std::set<UniChaine> const &textes, ListeTextesASurligner &liste,
                                         eTypeSurlignement type);
    // The positions where the texts of the list occur outside tags, at word
    // starts when motsEntiers, each ending at a word separator or the end.
    static void TrouveIntervallesSurlignement(UniChaine const &texte, ListeTextesASurligner const &liste,
                                              std::set<PositionSurlignement> &positions, bool motsEntiers);
    // False when no text of the list can occur in the text: none of their first
    // units is there, case, apostrophes and spaces folded as the search folds
    // them. True says only that one may.
    static bool PeutContenirTexteASurligner(std::u16string_view texte, ListeTextesASurligner const &liste);
    // The text escaped, with its highlights and hidden forms; the first highlight
    // of a generator's output carries the first-highlight anchor.
    static void SurligneVedetteAvecListeChaine(UniChaine const &texte, ListeTextesASurligner const &liste,
                                               UniChaine &sortie, int32_t *compteur, int32_t *nbMots,
                                               int32_t *nbEtoiles, bool compterMots, bool echapperChevrons,
                                               bool motsEntiers, bool surligner, bool toutSurligner);
    void SurligneVedette(UniChaine const &texte, UniChaine &sortie, bool compterMots, bool echapperChevrons,
                         bool surligner, bool toutSurligner, int32_t *nbMots, int32_t *nbEtoiles) const;
    using BornesMots = std::vector<std::pair<uint32_t, uint32_t>>;
    static BornesMots TrouveBorneMots(UniChaine const &texte);
    static void DonneChaineBalisee(UniChaine const &texte, UniChaine &sortie);
    static void DonneChaineBalisee(UniChaine const &texte, BornesMots const &bornes, UniChaine &sortie);

    // ---- Usage marks and summaries ----
    static UniChaine DonneXMLDebutMarque(Marque const &marque, eLangue langue);
    static UniChaine DonneXMLFinMarque(Marque const &marque);
    static UniChaine DonneXMLMarque(Marque const &marque, eLangue langue, uint32_t format);
    void GenereXMLMarque(Marque const &marque, eLangue langue);
    virtual void GenereXMLChaineMarque(Marque const &marque);
    // Every shown mark in order, each opened by "<m>", kinds 2 and 3 inside
    // "<us>" and "<tf>"; the counter grows by the markup characters written.
    static UniChaine DonneResumePourListeMarque(std::list<Marque> const &marques, uint32_t *compteur);
    // Cut at the first word bound at or after the limit, the open tags closed,
    // "…" added; the limit becomes the new length less one.
    static void CoupeChainePourResume(UniChaine &texte, uint32_t &limite);
    // A note's markup rebuilt: the marks' text in capitals inside "<m>", every
    // other tag dropped. A text that is not well-formed is kept as plain text.
    static void NettoieChaineZoneNotePourResume(UniChaine &texte);

    // ---- Related content asked for by a link ----
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool drapeau) override;
    UniChaine DonneXMLDescriptionMarque(eLangue langue, uint32_t noMarque, InterfaceRovavo *interface);
    UniChaine DonneXMLExplicationSansTraduction();
    UniChaine DonneXMLPhonetiqueNonTrouvee();

    // Highlight colour "F6F688" and its three components.
    static UniChaine DonneCouleurSurlignes() { return UniChaine(u"F6F688"); }
    static int DonneCouleurSurlignesRouge() { return 246; }
    static int DonneCouleurSurlignesVert() { return 246; }
    static int DonneCouleurSurlignesBleu() { return 136; }

protected:
    int32_t nbMotEtoile = 0;
    bool contenuSansCensure = false;
    bool censure = false;

private:
    ContextePerso *contexte = nullptr;
    UniChaine chaineRecherchee;
    MotHomographe motHomographe;
    MotHomographePourLien vedetteLien;
    bool aTraductions = false;
    UniChaine xml;
    UniChaine clePrimaireVedette;
    UniChaine clePrimaireFlexionVedette;
    bool vedetteCensuree = false;
    ListeHomographes homographes;
    ListeHomographes homographesAutreLangue;
    int32_t typePage = kPageArticle;
    mutable UniChaine classesBody;
    int32_t valeurReservee = 2;
    bool modeCompact = false;
    VarianteContenu varianteContenu;
    bool delimiteMotParBalise = false;
    int32_t compteurSurlignement = 0;
    ListeTextesASurligner chainesSurlignees;
    ListeHomographes autresHomographes;
    UniChaine texteZoneNote;
    UniChaine texteZoneNoteSuite;
    int32_t nbNotesZoneNote = 0;
    bool surligneZoneNote = false;
    std::optional<MotHomographePourLien> secondeVedette;
    uint8_t octetsOptions[4] = {0, 0, 0, 0};
    bool optionEntete = false;
    uint32_t pourcentageTailleTexte = 100;
    UniChaine titreXMLEntete;
    bool liensExternesAffiches = true;
    bool optionReservee = false;
    bool retirePointFinal = false;
    UniChaine texteReserve;
    UniChaine fragmentVedette;
    MotHomographePourLien verbeLie;
    bool lienMotVerbal = false;
    bool liensAncres = false;
    uint8_t pageDicoPerso = 0;
};
