#pragma once

// The records of the multi-word expression page (the search for the expressions,
// locutions, co-occurrences, definitions and translations that contain the words
// of a query): one entry, a list of entries, one result with its lists, the count
// kept per filter criterion, the state of the page generator, and the key under
// which the engine caches generators. Searching, filtering, sorting and writing
// the page belong to the page generation; here are each record's fields,
// defaults and copies, and the equality and order that decide which entries count
// as the same.
//
// Every record owns what it holds by value: copies are deep, moves leave the
// source empty.

#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <set>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/IdMot.h"

class ContexteLocalisation;
class ContextePerso;


// The page generator's interface; the operations that write the page come with
// the page generation.
class LIBPARLANCE_EXPORT XMLGenerateurMultiMots : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurMultiMots() = default;
    XMLGenerateurMultiMots(XMLGenerateurMultiMots const &) = default;
    XMLGenerateurMultiMots &operator=(XMLGenerateurMultiMots const &) = default;
    ~XMLGenerateurMultiMots() override;

    // The number of results.
    virtual int32_t Cardinalitay() const = 0;
    virtual bool EstRechercheEclair() const = 0;
    // True when the search found nothing.
    virtual bool EstSlmtMotInconnu() const = 0;
    virtual bool ASlmtDesErreursDeCasse() const = 0;
    virtual bool ProvientDeMotInconnu() const = 0;

    // ---- The page and its script (XMLGenerateurMultiMots.cpp) ----
    // The answer to the page script's request (a filter, sort or check-box
    // change): the refreshed parts of the page as one JSON object, or an empty
    // text when the request names no action or lacks its parameters.
    virtual UniChaine DonneJavaScript(ParametresLien const &parametres) = 0;
    // The whole results page, also left in the XML buffer.
    virtual UniChaine DonneXML() = 0;
    // The precisions column as a page, in the XML buffer.
    virtual UniChaine const &DonneHTMLPrecisions() = 0;
    // The filter column as a page.
    virtual UniChaine DonneXMLColonneFiltre() = 0;
    // The translation view of the results.
    virtual UniChaine DonneXMLTraductionMM() = 0;

    using TableOptionsPage = nbk::TableTriee<UniChaine, UniChaine>;
    // The display options ("optionsAffichage": key, value, key, value... joined
    // by "|", a backslash keeping a "|" inside a piece) and the search options
    // ("optionsRecherche": "rechercheEclair" and "tousLesResultats", each
    // followed by "1" for true) of a page link. A value with an odd number of
    // pieces changes nothing; pieces past the first kMaxOptionsLien pairs are
    // not read; other search keys are ignored. Never throws.
    static constexpr int kMaxOptionsLien = 256;
    static void DeserialiseOptions(ParametresLien const &parametres, TableOptionsPage &options,
                                   InterfaceRovavo_OptionRecherche &recherche);
    // The sort and its direction a link asks for ("kOptionMultiMotsTri",
    // "kOptionMultiMotsOrdreTri"), each only when the link has it.
    static TableOptionsPage DonneOptionsAvecParametresAction(ParametresLien const &parametres);
};

class LIBPARLANCE_EXPORT XMLGenerateurMultiMotsImpl : public XMLGenerateurMultiMots, public XMLGenerateurOuvrageImpl {
public:
    // Values as stored; 0 means none.
    enum eTypeElementMultiMots : int32_t {
        ktemMot = 1,
        ktemSynonyme = 2,
        ktemLocution = 3,
        ktemLocutionFautive = 4,
        ktemDefinition = 5, // 5, 6 and 7 are all definitions
        ktemDefinitionLocutionFautive = 8,
        ktemCombi = 9, // a co-occurrence
        ktemTraduction = 10,
    };
    enum eSousTypeElementMultiMots : int32_t {
        kstemSynonyme = 1,
        kstemHyperonyme = 2,
        kstemHyponyme = 3,
        kstemAntonyme = 4,
        kstemTraductionLoc = 5,
        kstemTraductionCombi = 6, // the entry then carries a combination number
    };
    enum eTypeListeMultiMots : int32_t {
        ktlmMot = 1,
        ktlmDefinition = 2,
        ktlmLocution = 3,
        ktlmSynonyme = 4,
        ktlmAnalogie = 5,
        ktlmCombi = 6,
        ktlmTraduction = 7,
    };
    enum eSousTypeListeMultiMots : int32_t {
        kstlmSynonyme = 1,
        kstlmHyperonyme = 2,
        kstlmHyponyme = 3,
        kstlmAntonyme = 4,
        kstlmTraduction = 5, // 5 and 6
    };
    // An entry under the orthographic reform.
    enum eTypeEtatRectification : int32_t {
        kterAucun = 0,
        kterGraphieTraditionnelle = 1,
        kterGraphieRectifiee = 2,
    };

    using EnsembleSurlignements = std::set<PositionSurlignement>;

    // One entry of the page.
    class LIBPARLANCE_EXPORT ElementMultiMots {
    public:
        ElementMultiMots() = default;
        ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine);
        ElementMultiMots(eLangue langue, eTypeElementMultiMots type, eSousTypeElementMultiMots sousType,
                         UniChaine chaine);
        ElementMultiMots(eLangue langue, eTypeElementMultiMots type, eSousTypeElementMultiMots sousType,
                         UniChaine chaine, UniChaine clePrimaireMot, UniChaine clePrimaireMotFlexion,
                         UniChaine fragment, UniChaine ouvrageRedirection, UniChaine surlignesRedirection,
                         uint32_t noCombi);
        ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine, UniChaine clePrimaireMot,
                         UniChaine clePrimaireMotFlexion, UniChaine fragment, IdMot idMot,
                         UniChaine ouvrageRedirection, UniChaine surlignesRedirection);
        ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine, UniChaine categ,
                         UniChaine categCourte, UniChaine clePrimaireMot, UniChaine clePrimaireMotFlexion,
                         UniChaine fragment, IdMot idMot, int32_t categInterne, bool prefixe, bool suffixe,
                         UniChaine ouvrageRedirection, UniChaine surlignesRedirection);
        ElementMultiMots(ElementMultiMots const &) = default;
        ElementMultiMots(ElementMultiMots &&) noexcept = default;
        ElementMultiMots &operator=(ElementMultiMots const &) = default;
        ElementMultiMots &operator=(ElementMultiMots &&) noexcept = default;
        ~ElementMultiMots() = default;

        eLangue DonneLangue() const { return langue; }
        eTypeElementMultiMots DonneType() const { return type; }
        eSousTypeElementMultiMots DonneSousType() const { return sousType; }
        UniChaine const &PreteChaine() const { return chaine; }
        UniChaine const &PreteChainePourTri() const { return chainePourTri; }
        void MetsChainePourTri(UniChaine texte) { chainePourTri = std::move(texte); }
        nbk::ListeC<UniChaine> const &PreteAutresChaines() const { return autresChaines; }
        void AjouteAutreChaine(UniChaine texte) { autresChaines.Ajoute(std::move(texte)); }
        // The category labels: for locutions, faulty constructions and
        // co-occurrences (types 3, 4 and 9) the localised label of the type, in
        // the entry's language; for the others the labels the entry was given.
        UniChaine PreteCateg(ContexteLocalisation const &contexte) const;
        UniChaine PreteCategCourte(ContexteLocalisation const &contexte) const;
        // The categories the entry was given.
        UniChaine const &PreteCategStockee() const { return categ; }
        UniChaine const &PreteCategCourteStockee() const { return categCourte; }
        // The same through the user's context (the locale of the entry's language
        // follows the user's English variety).
        UniChaine PreteCateg(ContextePerso const &contexte) const;
        UniChaine PreteCategCourte(ContextePerso const &contexte) const;
        // The label the filters and the category sort group the entry under, in the
        // interface language: its subtype's label, else its type's.
        UniChaine PreteCategEtiquettePourTri(ContextePerso const &contexte) const;
        // The text escaped for the page, its highlights marked; a highlight that
        // lies inside another one is left out.
        UniChaine PreteChaineAvecSurlignements() const;
        // The highlights without those whose stretch lies inside another's.
        EnsembleSurlignements EnleverIntervalleFautifs() const;
        UniChaine const &PreteClePrimaireMot() const { return clePrimaireMot; }
        UniChaine const &PreteClePrimaireMotFlexion() const { return clePrimaireMotFlexion; }
        UniChaine const &PreteFragment() const { return fragment; }
        IdMot const &PreteIdMot() const { return idMot; }
        int32_t DonneCategInterne() const { return categInterne; }
        int32_t DonneFrequence() const { return frequence; }
        void MetsFrequence(int32_t valeur) { frequence = valeur; }
        int32_t DonnePriorite() const { return priorite; }
        void MetsPriorite(int32_t valeur) { priorite = valeur; }
        // INT32_MAX: not placed.
        int32_t DonnePosChaine() const { return posChaine; }
        void MetsPosChaine(int32_t valeur) { posChaine = valeur; }
        UniChaine const &PreteOuvrageRedirection() const { return ouvrageRedirection; }
        UniChaine const &PreteSurlignesRedirection() const { return surlignesRedirection; }
        EnsembleSurlignements const &PreteSurlignements() const { return surlignements; }
        void MetsSurlignements(EnsembleSurlignements positions) { surlignements = std::move(positions); }
        void AjouteSurlignements(EnsembleSurlignements const &positions)
        {
            surlignements.insert(positions.begin(), positions.end());
        }
        UniChaine const &PreteAuteur() const { return auteur; }
        void MetsAuteur(UniChaine texte) { auteur = std::move(texte); }
        UniChaine const &PreteOeuvre() const { return oeuvre; }
        void MetsOeuvre(UniChaine texte) { oeuvre = std::move(texte); }
        UniChaine const &PreteURL() const { return url; }
        void MetsURL(UniChaine texte) { url = std::move(texte); }
        bool EstDicoPerso() const { return dicoPerso; }
        void MetsDicoPerso(bool valeur) { dicoPerso = valeur; }
        bool EstFautif() const { return fautif; }
        void MetsFautif(bool valeur) { fautif = valeur; }
        bool EstExact() const { return exact; }
        void MetsExact(bool valeur) { exact = valeur; }
        bool EstCensuray() const { return censuray; }
        void MetsCensuray(bool valeur) { censuray = valeur; }
        bool EstPrefixeOuSuffixe() const { return prefixe || suffixe; }
        bool EstPrefixe() const { return prefixe; }
        bool EstSuffixe() const { return suffixe; }
        eTypeEtatRectification PreteTypeEtatRectification() const { return etatRectification; }
        void MetsTypeEtatRectification(eTypeEtatRectification etat) { etatRectification = etat; }
        // From a word's format mask: traditional when bit 0x40 is set, else
        // rectified when bit 0x80 is, else unchanged.
        void MetsTypeEtatRectificationSelonMasque(uint32_t masqueFormat);
        uint32_t DonneNoCombi() const { return noCombi; }

        // The same entry: same type and subtype, same text and category label
        // (exactly), same four flags (personal dictionary, faulty, exact,
        // censored), and the same word identifier, except for locutions,
        // definitions, faulty constructions and co-occurrences (types 3, 4, 6, 7,
        // 8, 9), whose identifier is ignored.
        bool operator==(ElementMultiMots const &autre) const;
        // The order of the entry sets: by text, category label, type, subtype,
        // then (types 0, 1, 2, 5, 10) by word identifier. The flags are not read:
        // entries a set holds as one can still be unequal.
        bool operator<(ElementMultiMots const &autre) const;

    private:
        eLangue langue{};
        eTypeElementMultiMots type{};
        eSousTypeElementMultiMots sousType{};
        UniChaine chaine;
        UniChaine chainePourTri;
        nbk::ListeC<UniChaine> autresChaines;
        UniChaine categ;
        UniChaine categCourte;
        UniChaine clePrimaireMot;
        UniChaine clePrimaireMotFlexion;
        UniChaine fragment;
        IdMot idMot;
        int32_t categInterne = 0;
        int32_t frequence = 0;
        int32_t priorite = 2;
        int32_t posChaine = INT32_MAX;
        UniChaine ouvrageRedirection;
        UniChaine surlignesRedirection;
        EnsembleSurlignements surlignements;
        UniChaine auteur;
        UniChaine oeuvre;
        UniChaine url;
        bool dicoPerso = false;
        bool fautif = false;
        bool exact = false;
        bool censuray = false;
        bool prefixe = false;
        bool suffixe = false;
        eTypeEtatRectification etatRectification = kterAucun;
        uint32_t noCombi = 0;
    };

    // A list of entries, ordered and merged by the entry order.
    class LIBPARLANCE_EXPORT ListeMultiMots {
    public:
        ListeMultiMots() = default;
        explicit ListeMultiMots(eTypeListeMultiMots type, eSousTypeListeMultiMots sousType = {})
            : type(type), sousType(sousType)
        {
        }

        eTypeListeMultiMots DonneType() const { return type; }
        eSousTypeListeMultiMots DonneSousType() const { return sousType; }
        std::set<ElementMultiMots> const &PreteElements() const { return elements; }
        int32_t Cardinalitay() const { return static_cast<int32_t>(elements.size()); }
        // Adds the entry; when the list already holds an entry the order finds
        // equivalent, that entry stays and takes the new entry's highlight
        // positions besides its own.
        void AjouteElement(ElementMultiMots const &element);

        // Equal list types and the same entries pairwise in order; the subtype is
        // not compared.
        bool operator==(ListeMultiMots const &autre) const;

    private:
        eTypeListeMultiMots type{};
        eSousTypeListeMultiMots sousType{};
        std::set<ElementMultiMots> elements;
    };

    // One result: its own entry and its lists.
    class LIBPARLANCE_EXPORT ResultatMultiMots {
    public:
        using TableFiltres = nbk::TableTriee<UniChaine, bool>;

        int32_t Cardinalitay() const { return cardinalitay; }
        void MetsCardinalitay(int32_t valeur) { cardinalitay = valeur; }
        ElementMultiMots const &PreteMonElement() const { return monElement; }
        ElementMultiMots DonneMonElement() const { return monElement; }
        void MetsElement(ElementMultiMots element) { monElement = std::move(element); }
        std::list<ListeMultiMots> &PreteListesResultats() { return listes; }
        std::list<ListeMultiMots> const &PreteListesResultats() const { return listes; }
        // Whether the result passes the dynamic filter of that key.
        void MetsValideSelonFiltreDynamique(UniChaine const &cle, bool passe) { filtres.InsereOuRemplace(cle, passe); }
        TableFiltres PreteValideSelonFiltreDynamique() const { return filtres; }
        bool EstDansContenu() const { return dansContenu; }
        void MetsDansContenu(bool valeur) { dansContenu = valeur; }

    private:
        int32_t cardinalitay = 0;
        ElementMultiMots monElement;
        std::list<ListeMultiMots> listes;
        TableFiltres filtres;
        bool dansContenu = true;
    };

    // The count kept for one filter criterion. The two flags are the page
    // generation's.
    struct LIBPARLANCE_EXPORT DecompteFiltreMultiMots {
        bool drapeau1 = false;
        UniChaine etiquette;
        int32_t total = 0;
        nbk::TableTriee<UniChaine, int32_t> nbParValeur;
        nbk::TableTriee<UniChaine, UniChaine> etiquetteParValeur;
        bool drapeau2 = false;
    };

    using TableDecomptes = nbk::TableHache<UniChaine, DecompteFiltreMultiMots>;

    // ---- Names and labels of the kinds ----
    // The XML name of each kind (written in the type and subtype attributes); any
    // other value gives kUniChaineNulle.
    static UniChaine const &CstPourTypeElement(eTypeElementMultiMots type);
    static UniChaine const &CstPourSousTypeElement(eSousTypeElementMultiMots sousType);
    static UniChaine const &CstPourTypeListe(eTypeListeMultiMots type);
    static UniChaine const &CstPourSousTypeListe(eSousTypeListeMultiMots sousType);
    // The label of an element type, to be localised by the caller (the language
    // is not read); empty for a value outside 1 to 10.
    static ChaineLocalisable EtiquettePourTypeElement(eTypeElementMultiMots type, eLangue langue);
    // Labels localised for the language given; empty for any value not named.
    static UniChaine EtiquettePourSousTypeElement(ContextePerso const &contexte, eSousTypeElementMultiMots sousType,
                                                  eLangue langue);
    static UniChaine EtiquettePourSousTypeListe(ContextePerso const &contexte, eSousTypeListeMultiMots sousType,
                                                eLangue langue);
    static UniChaine EtiquettePourTypeListe(ContextePerso const &contexte, eTypeListeMultiMots type, eLangue langue);
    // "Element(type,text,[category,]dictionary-number)" for each entry, "," between
    // them; nothing for an empty set.
    static std::ostream &TraceEnsElement(std::ostream &sortie, std::set<ElementMultiMots> const &elements);

    // ---- The sorts of the results ----
    // Sorts the results by the options "kOptionAffichageRATriAppliquay" ("par
    // catégorie", "alphabétique", anything else by relevance to the headword),
    // then reverses them when "kOptionAffichageRAOrdreTri" is "decroissant".
    // Stable: results the sort cannot tell apart keep their order.
    void AppliquerTri();
    // The three sorts of a list of results, smaller first, stable.
    static void TrieAlphabetique(std::list<ResultatMultiMots> &resultats);
    static void TrieParCategorie(std::list<ResultatMultiMots> &resultats, ContextePerso const &contexte);
    static void TrieParPertinence(std::list<ResultatMultiMots> &resultats, UniChaine const &vedette);
    // Whether a is less relevant than b for the headword: a strict weak order
    // (equal results are equivalent), the least relevant first.
    static bool EstMoinsPertinent(ResultatMultiMots const &a, ResultatMultiMots const &b, UniChaine const &vedette);
    // How well a text matches the headword: 1 the same text, 2 the same but for
    // case, 3 for case and accents, 4 to 6 the headword as a whole word of the
    // text (exactly, case aside, case and accents aside), 7 every word of the
    // headword in order as whole words, else 100 less the number of the
    // headword's words found in the text case aside.
    static int RangCorrespondance(UniChaine const &vedette, UniChaine const &texte);

    // ---- What the converter sets ----
    // The close-words page ("Mots proches de {1}").
    bool EstMotsProches() const { return motsProches; }
    void MetsMotsProches(bool valeur) { motsProches = valeur; }
    // A result's expression is the query itself.
    bool AResultatExact() const { return resultatExact; }
    void MetsResultatExact(bool valeur) { resultatExact = valeur; }
    // The page hides the preview of the results.
    bool MasqueApercu() const { return masqueApercu; }
    void MetsMasqueApercu(bool valeur) { masqueApercu = valeur; }
    // The search looked for translations.
    bool ATraductions() const { return traductions; }
    void MetsATraductions(bool valeur) { traductions = valeur; }
    void MetsADesErreurs(bool valeur) { drapeaux[0] = valeur; }
    // A search stopped by the caller: the results are those found until then.
    bool EstInterrompue() const { return interrompue; }
    void MetsInterrompue(bool valeur) { interrompue = valeur; }

    explicit XMLGenerateurMultiMotsImpl(ContextePerso &contexte);
    XMLGenerateurMultiMotsImpl(ContextePerso &contexte, UniChaine const &chaineRecherchee);
    // Copies the base and all the state.
    XMLGenerateurMultiMotsImpl(XMLGenerateurMultiMotsImpl const &) = default;
    XMLGenerateurMultiMotsImpl &operator=(XMLGenerateurMultiMotsImpl const &) = default;
    ~XMLGenerateurMultiMotsImpl() override;
    // A full copy as the most derived object, owned by the caller: the cache of
    // pages keeps one and hands out others.
    virtual XMLGenerateurMultiMotsImpl *Clone() const;

    int32_t Cardinalitay() const override { return static_cast<int32_t>(resultats.size()); }
    bool EstRechercheEclair() const override { return drapeaux[2]; }
    bool EstSlmtMotInconnu() const override { return resultats.empty(); }
    bool ASlmtDesErreursDeCasse() const override { return drapeaux[1]; }
    bool ProvientDeMotInconnu() const override { return drapeaux[5]; }
    bool ADesErreurs() const { return drapeaux[0]; }
    // Marks the page as coming from an unknown word.
    void ProvientDeMotInconnu(bool valeur) { drapeaux[5] = valeur; }
    void MetsASlmtDesErreursDeCasse(bool valeur) { drapeaux[1] = valeur; }
    void MetsRechercheEclair(bool valeur) { drapeaux[2] = valeur; }
    // "multimot"; "def" for a page without result that comes from an unknown
    // word, which shows as a definitions page.
    UniChaine IdentifiantOuvrage() const override;

    std::list<ResultatMultiMots> &PreteResultats() { return resultats; }
    std::list<ResultatMultiMots> &PreteResultatsFiltres() { return resultatsFiltres; }
    TableDecomptes &PreteDecomptes() { return decomptes; }
    nbk::TableTriee<UniChaine, UniChaine> &PreteOptionsAffichage() { return optionsAffichage; }
    std::list<UniChaine> &PreteClesTri() { return clesTri; }

    // ---- The page (XMLGenerateurMultiMots.cpp, XMLGenerateurMultiMotsFiltres.cpp) ----
    UniChaine DonneJavaScript(ParametresLien const &parametres) override;
    UniChaine DonneXML() override;
    UniChaine const &DonneHTMLPrecisions() override;
    UniChaine DonneXMLColonneFiltre() override;
    UniChaine DonneXMLTraductionMM() override;
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    // The filter column, for a link whose "typeContenu" is "filtresMultimot";
    // empty for any other.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool drapeau) override;
    void GenereFinEntete() override;
    // The page is written in full, never through the compact sheet.
    bool UtiliseXSLCompact() const { return false; }

    // Recomputes which results pass the filters, the list of those that pass,
    // and the counts of each filter's choices.
    void MettreAJourResultatsValides();

protected:
    // The filters: options[key] = value (empty: off), then the results again.
    void AjouteFiltreDynamique(UniChaine const &cle, UniChaine const &valeur);
    void EnleveFiltreDynamique(UniChaine const &cle);
    // The counts of each filter over the results that pass every other filter.
    void RemplisDecompteDesFiltres();
    // The value of an option, the key added empty when absent.
    UniChaine const &Option(UniChaine const &cle);

    void GenereTitre();
    // The page's header with the headword as text.
    void GenereEntete(UniChaine const &type, UniChaine const &titre);
    void GenereResultatMultiMots(ResultatMultiMots const &resultat);
    // The results block: its opening with the count, every result, its end.
    void GenereBlocResultatsMultiMots();
    void GenereListeMultiMots(ListeMultiMots const &liste);
    void GenereElementMultiMots(ElementMultiMots const &element);
    void GenereXMLMotInconnu();
    void GenereXMLAjoutDico();
    void GenereXMLLiens();
    void GenereMasquerApercu();
    void GenereMasquerColonne();
    UniChaine DonneXMLResultatsMultimot();
    void GenereTris();
    void GenereFiltres();
    void GenereBlocOptions();
    void GenereCriteres();
    void GenereXMLColonneFiltres();
    // The parameters with which the shown page asks for its content again;
    // with plain ampersands "&" instead of "&amp;".
    UniChaine DonneCriteresPourParametresContenu(bool ampersandsSimples);
    static ChaineLocalisable ChaineTraduiteTri(UniChaine const &tri);
    UniChaine DonneXMLFiltresMultimot();
    UniChaine DonneXMLColonnePrecisions();
    // The headword's text (the searched text when the headword has none), the
    // same without markup, its language.
    UniChaine const &Vedette() const;
    UniChaine VedetteSansHTML() const;
    eLangue LangueVedette() const;
    // A text of the page in the interface language.
    UniChaine Localise(ChaineLocalisable const &texte) const;

    // 0 ADesErreurs, 1 ASlmtDesErreursDeCasse, 2 EstRechercheEclair, 5
    // ProvientDeMotInconnu; the others are the page generation's.
    bool drapeaux[8] = {};
    uint32_t valeur = 0;

private:
    std::list<ResultatMultiMots> resultats;
    std::list<ResultatMultiMots> resultatsFiltres;
    TableDecomptes decomptes{113, 0.8f};
    nbk::TableTriee<UniChaine, UniChaine> optionsAffichage;
    std::list<UniChaine> clesTri;
    bool motsProches = false;
    bool resultatExact = false;
    bool masqueApercu = false;
    bool traductions = false;
    bool interrompue = false;
};

// The key of one entry of the engine's cache of multi-word generators. The last
// member is the lexical interface's own object, owned by the key and copied
// through its clone operation.
class LIBPARLANCE_EXPORT CleGenerateurMultiMots {
public:
    class LIBPARLANCE_EXPORT ObjetPossede {
    public:
        virtual ~ObjetPossede();
        virtual ObjetPossede *Clone() const = 0;
    };

    CleGenerateurMultiMots() = default;
    CleGenerateurMultiMots(UniChaine chaine, InterfaceRovavo_OptionRecherche option,
                           nbk::TableTriee<UniChaine, UniChaine> options, uint64_t valeur, std::unique_ptr<ObjetPossede> objet);
    CleGenerateurMultiMots(CleGenerateurMultiMots const &autre);
    CleGenerateurMultiMots(CleGenerateurMultiMots &&) noexcept = default;
    CleGenerateurMultiMots &operator=(CleGenerateurMultiMots const &autre);
    CleGenerateurMultiMots &operator=(CleGenerateurMultiMots &&) noexcept = default;
    ~CleGenerateurMultiMots();

    UniChaine const &PreteChaine() const { return chaine; }
    InterfaceRovavo_OptionRecherche DonneOption() const { return option; }
    nbk::TableTriee<UniChaine, UniChaine> const &PreteOptions() const { return options; }
    uint64_t DonneValeur() const { return valeur; }
    ObjetPossede const *PreteObjet() const { return objet.get(); }

private:
    UniChaine chaine;
    InterfaceRovavo_OptionRecherche option{};
    nbk::TableTriee<UniChaine, UniChaine> options;
    uint64_t valeur = 0;
    std::unique_ptr<ObjetPossede> objet;
};
