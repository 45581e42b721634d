#pragma once

// The converter of a multi-word search into its page: it takes the words found
// for a query and gives the page generator (XMLGenerateurMultiMotsImpl), new and
// owned by the caller, filled with the results. It polls the progress context's
// stop request while it works.
//
// The lexical interface builds the converter and calls Conv, which runs the
// installed conversion: the engine's own (ConversionMoteur, installed when the
// library starts), or a test's. The engine's conversion builds a working
// converter that searches the co-occurrences, the index of definitions and
// locutions and the locutions of the words, falls back to the words themselves,
// and hands the results over to a page that the installed page maker creates.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/prisms/AnalogieLocution.h"

struct CandidatMultiMots;
struct CombiMultiMots;
struct TraductionCombi;

class ContextePerso;
class InterfaceRovavoImpl;

class LIBPARLANCE_EXPORT XMLConvertisseurMultiMots {
public:
    using OptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;
    using Element = XMLGenerateurMultiMotsImpl::ElementMultiMots;
    using Resultat = XMLGenerateurMultiMotsImpl::ResultatMultiMots;

    // Neither pointer is owned; the progress context may be null.
    XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                              InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression);
    // The same, merging the inflected forms of a word when asked.
    XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                              InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression,
                              bool fusionnerFlexions);
    XMLConvertisseurMultiMots(XMLConvertisseurMultiMots const &) = delete;
    XMLConvertisseurMultiMots &operator=(XMLConvertisseurMultiMots const &) = delete;
    virtual ~XMLConvertisseurMultiMots();

    // Everything a conversion is given.
    struct Demande {
        ContextePerso const &contexte;
        InterfaceRovavoImpl *interface;
        InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression;
        bool fusionnerFlexions;
        UniChaine const &texte;
        std::list<InterfaceRovavo_MotResultat *> const &mots;
        bool nonTrouve;
        bool casseSeulement;
        InterfaceRovavo_OptionRecherche option;
        unsigned masqueLangues;
        OptionsAffichage const &optionsAffichage;
    };
    using Conversion = std::function<XMLGenerateurMultiMotsImpl *(Demande const &)>;
    // Installs the conversion (an empty function removes it). Installed while no
    // conversion runs.
    static void MetsConversion(Conversion conversion);
    // The engine's conversion: a working converter for the request runs the
    // search. Null while no page maker is installed.
    static XMLGenerateurMultiMotsImpl *ConversionMoteur(Demande const &demande);

    // Makes the empty page of a query, owned by the caller. Installed once, while
    // no conversion runs; an empty function removes it.
    using FabriquePage = std::function<XMLGenerateurMultiMotsImpl *(ContextePerso &, UniChaine const &)>;
    static void MetsFabriquePage(FabriquePage fabrique);

    // The page of the words found for the text (the words stay the caller's):
    // nonTrouve when the best word differs from the text, casseSeulement when it
    // differs only by case. Null without an installed conversion.
    XMLGenerateurMultiMotsImpl *Conv(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> const &mots,
                                     bool nonTrouve, bool casseSeulement, InterfaceRovavo_OptionRecherche option,
                                     unsigned masqueLangues, OptionsAffichage const &optionsAffichage) const;

    bool FusionneFlexions() const { return fusionnerFlexions; }

    // ---- The search (one per converter) ----
    // Runs the searches for the words and hands the results over to a new page,
    // owned by the caller: with errors when the best word differs from the
    // query. Null when no page maker is installed.
    XMLGenerateurMultiMotsImpl *Recherche(UniChaine const &requete,
                                          std::list<InterfaceRovavo_MotResultat *> const &mots, bool avecErreurs,
                                          bool casseSeulement, InterfaceRovavo_OptionRecherche option,
                                          unsigned masqueLangues, OptionsAffichage const &optionsAffichage);

    // Where a word stands in the query: its stretch [debut, fin), 0 for a word
    // the engine did not place.
    static int DebutDe(InterfaceRovavo_MotResultat const *mot);
    static int FinDe(InterfaceRovavo_MotResultat const *mot);

    // The words of the query a result covers, one per stretch of the query: words
    // whose stretches overlap count as one, the first one kept.
    struct LIBPARLANCE_EXPORT PlusTotDansRequete {
        bool operator()(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) const;
    };
    using EnsembleMots = std::set<InterfaceRovavo_MotResultat const *, PlusTotDansRequete>;
    struct ResultatEtMots {
        Resultat resultat;
        EnsembleMots mots;
    };
    using TableResultats = std::map<Element, ResultatEtMots>;

    // Adds the element to the list of the result of the key (created when new),
    // with the words it covers; a result found once outside the content stays so.
    void AjouteResultat(Element const &cle, XMLGenerateurMultiMotsImpl::eTypeListeMultiMots typeListe,
                        XMLGenerateurMultiMotsImpl::eSousTypeListeMultiMots sousTypeListe, Element const &sousElement,
                        std::list<InterfaceRovavo_MotResultat const *> const &mots, bool dansContenu);
    // The element that shows a word: its text, categories, keys and identity;
    // ouvrage and surligner are the work a link opens and what it highlights.
    Element DonneElementMot(InterfaceRovavo_MotResultat const &mot, UniChaine const &ouvrage,
                            UniChaine const &surligner, indexdefloc::InfoLocutionAnalogie const &details) const;
    // The fallback: each word that counts, with its summary.
    void RechercheMotsSeuls(std::list<InterfaceRovavo_MotResultat *> const &mots, bool avecErreurs);

    TableResultats const &PreteResultats() const { return resultats; }
    bool AResultatExact() const { return resultatExact; }
    bool TraductionsCherchees() const { return traductionsCherchees; }
    // The caller asked the search to stop.
    bool EstInterrompue() const;

    // Bits of the words' format mask the search reads.
    static constexpr uint32_t kMasqueNeComptePas1 = 0x4;
    static constexpr uint32_t kMasqueFautif = 0x10;
    static constexpr uint32_t kMasqueExact = 0x100;
    static constexpr uint32_t kMasqueNeComptePas2 = 0x200;
    // The index details' bit of a faulty locution.
    static constexpr uint8_t kLocutionFautive = 0x1;

    // What the search read of the words' articles.
    struct Caches;
    struct SupprimeCaches {
        void operator()(Caches *caches) const;
    };

    // ---- The index of definitions and locutions ----
    // Two query words found in one entry of an article (a definition, a
    // locution, a synonym group) make that entry a result.
    void RechercheAnalogies(std::list<InterfaceRovavo_MotResultat *> const &mots);
    // Two query words among the words of one locution headword.
    void RechercheLocutionsParNumero(std::list<InterfaceRovavo_MotResultat *> const &mots);
    // The result of one entry shared by the words d and e.
    void TraiteAnalogie(indexdefloc::AnalogieMot const &analogie, InterfaceRovavo_MotResultat const *d,
                        InterfaceRovavo_MotResultat const *e);
    // The results where the word occurs in a definition of another query word.
    using PaireMotElement = std::pair<InterfaceRovavo_MotResultat const *, Element>;
    void AjouteDefinitionsEntreMots(InterfaceRovavo_MotResultat const *mot,
                                    std::list<indexdefloc::AnalogieMot> const &analogies,
                                    std::list<PaireMotElement> const &paires);
    // At most seven positions of the query take part: beyond them only other
    // analyses of those positions.
    std::list<PaireMotElement> ChoisisMots(std::list<InterfaceRovavo_MotResultat *> const &mots) const;

    // ---- Co-occurrences ----
    // The co-occurrences the dictionary knows for the best groups of query words.
    void RechercheCooccurrences(std::list<InterfaceRovavo_MotResultat *> const &mots);
    // A group of query words in query order, each with the preposition word
    // before it (or null), and its score.
    struct GroupeCandidat {
        std::vector<std::pair<InterfaceRovavo_MotResultat const *, InterfaceRovavo_MotResultat const *>> entrees;
        float score = 0.0f;
    };
    // The groups of at most five words starting at or after debutMin, the
    // preposition word given (or null), at the depth given.
    void DonneGroupesCandidats(int debutMin, std::vector<InterfaceRovavo_MotResultat const *> const &mots,
                               std::list<GroupeCandidat> &candidats, InterfaceRovavo_MotResultat const *precedent,
                               int profondeur) const;
    // The element of one translation of a co-occurrence, linked to the word
    // when given.
    Element DonneElementTraductionCombi(TraductionCombi const &traduction, InterfaceRovavo_MotResultat const *mot) const;
    // Where the co-occurrences of a group come from: the language's
    // combinations controller unless a test installs its own. True when the
    // group has some; utilises keeps the combinations already given.
    using SourceCombis = std::function<bool(eLangue, CandidatMultiMots const &, std::set<int32_t> &utilises,
                                            bool filtre, std::vector<CombiMultiMots> &sortie)>;
    void MetsSourceCombis(SourceCombis source) { sourceCombis = std::move(source); }

    // More results than a page can sensibly show stop the index searches.
    static constexpr std::size_t kMaxResultats = 1500;

protected:
    // The searches in their order: co-occurrences, the index of definitions and
    // locutions, the locutions of the words' headwords.
    void LanceRecherches(std::list<InterfaceRovavo_MotResultat *> const &mots);

    // ---- Texts of the articles (read once per word) ----
    // The text of definition number i of the word, or of the locution the
    // details name; empty when there is none.
    UniChaine DonneTexteDefinition(InterfaceRovavo_MotResultat const &mot,
                                   indexdefloc::InfoLocutionAnalogie const &details, uint32_t i);
    // The first definition of the locution the details name, else of the word.
    UniChaine DonneTexteLocution(InterfaceRovavo_MotResultat const &mot,
                                 indexdefloc::InfoLocutionAnalogie const &details);
    // Appends the history fragment of the word's etymology entry j, or of all
    // its entries when it has no entry j; nothing when it has none.
    void DonneFragmentHistorique(InterfaceRovavo_MotResultat const &mot,
                                 indexdefloc::InfoLocutionAnalogie const &details, uint32_t j, UniChaine &texte);
    // The words of group j of the word's synonyms (antonyms), ", " between them.
    UniChaine DonneTexteSynonyme(InterfaceRovavo_MotResultat const &mot, uint32_t j, bool synonymes);
    // The forms of the word that a text highlights.
    std::set<UniChaine> const &FormesASurligner(InterfaceRovavo_MotResultat const &mot);

    Caches &PreteCaches();
    // At least two language modules and the dictionaries' translations shown.
    bool TraductionsPossibles() const;

    ContextePerso const &contexte;
    InterfaceRovavoImpl *interface;
    InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression;
    bool fusionnerFlexions = false;

    TableResultats resultats;
    bool resultatExact = false;
    UniChaine requete;
    unsigned masqueLangues = 0;
    bool traductionsCherchees = false;
    bool interrompue = false;
    std::unique_ptr<Caches, SupprimeCaches> caches;
    SourceCombis sourceCombis;
};
