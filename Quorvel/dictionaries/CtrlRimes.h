#pragma once

// The controller of the rhymes work (type 20): the rhymes of the headword as
// the language module groups them (rhymes by the sounds they share, imperfect
// rhymes, quasi-rhymes), with one filter kept per language of headword, the
// chosen pronunciation variant, an optional restriction to the lexical fields
// of words the user picks, the counts the window's option lists show, the
// window's search field and the addresses the pronunciation player reads.
// The rhymes window keeps every rhyme in its list and asks MotRimePasseFiltre
// which rows pass. GUI thread only.

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "libcorekit/foundation/Fil.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/ValeursDictionnaire.h"

class ReceveurRechercheALaFrappe;
class RechercheALaFrappeAsync;

// The rhymes window's list filter: the text of its filter field, the rhyme
// options and the field's mode (0 the text filters, 1 the field picks
// lexical-field words and the text does not filter). Copied by value.
struct FiltreRimes {
    FiltreRimes() = default;
    FiltreRimes(UniChaine texte, OptionsFiltreRimes options, int32_t modeRecherche = 0)
        : texte(std::move(texte)), options(std::move(options)), modeRecherche(modeRecherche)
    {
    }

    // An empty text and the most permissive options (no threshold, every kind
    // of word and the imperfect rhymes allowed, more results asked); the mode
    // plays no part.
    bool EstVide() const;

    UniChaine texte;
    OptionsFiltreRimes options;
    int32_t modeRecherche = 0;
};

class CtrlRimes : public CtrlDictionnaires {
public:
    explicit CtrlRimes(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlRimes() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &complement,
                       int valeur) override;
    InterfaceRovavo_MotResultat const *DonneMotResultatSelectionne() const override;
    UniChaine DonneListeFormesHtml(bool gras) override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;

    // Adds the quasi-rhymes to the structure (once), sets the option, applies
    // the lexical-field restriction again and posts the callback, when given,
    // to the main queue.
    void AjouteQuasiRimesDansStructure(std::function<void()> rappel);
    // Searches again with every result; the callback is not called.
    void AfficheTousLesResultats(std::function<void()> rappel);
    void MetsOptionsTri(OptionsTriRimes const &options);
    void MetsPremiereVariantePrononciation();
    void MetsAccentPrononciation(eAccentPrononciation accent);
    // The settings' phonetic alphabet (2 international, 1 French, 3 English
    // intuitive); a change shows the transcriptions again.
    int32_t DonneAlphabet() const;
    void MetsAlphabet(int32_t alphabet);
    eAccentPrononciation DonneAccentPrononciation() const;
    // The headword's pronunciations: the key a search takes and the text shown.
    std::vector<std::pair<UniChaine, UniChaine>> DonneVariantesPrononciation() const;
    void MetsVariantePrononciation(UniChaine const &variante);

    // The lexical-field words; the controller owns those it is given.
    void AjouteMotChampLexical(InterfaceRovavo_MotResultat *mot);
    void AjouteFragmentChampLexical(UniChaine const &fragment);
    void RetireMotChampLexical(UniChaine const &fragment);
    void VideChampLexical();
    void AppliqueChampLexical();
    std::list<InterfaceRovavo_MotResultat *> const &DonneMotsChampLexical() const { return motsChampLexical; }

    // The window's search field in lexical-field mode.
    void MetsReceveur(ReceveurRechercheALaFrappe *r) { receveur = r; }
    void LanceRechercheALaFrappe(UniChaine const &texte, InterfaceRovavo::OptionProposition options);
    InterfaceRovavo::OptionProposition DonneOptionsRechercheALaFrappe(UniChaine const &texte) const;
    // Cancels the search in progress and lets it go.
    void AnnuleRechercheALaFrappe();
    InterfaceRovavo_MotResultat *DonneMotResultatPourFragment(UniChaine const &texte) const;

    // A pass of the list filter and the counts over many words: while it
    // lasts, the tests take the preferences' filtering level read when it
    // began, since a settings look-up for each word costs more than the tests.
    class Passe {
    public:
        explicit Passe(CtrlRimes const &ctrl);
        ~Passe();
        Passe(Passe const &) = delete;
        Passe &operator=(Passe const &) = delete;

    private:
        CtrlRimes const &ctrl;
        std::optional<int32_t> avant;
    };

    // The counts of the window's option lists, each ignoring its own choice.
    void CompteMotRime(MotRime const &mot, GroupeRimes const &groupe);
    void VideComptes();
    unsigned DonneTotalCategories() const;
    std::map<UniChaine, int> const &DonneComptesCategories() const;
    // By syllable count; key 0 counts every word once.
    std::map<int, int> const &DonneComptesSyllabes() const;
    std::map<int, int> const &DonneComptesGenres() const;

    // Whether the window shows the word under its list filter.
    bool MotRimePasseFiltre(ContextePerso const &contexte, UniChaine const &texteMot, MotRime const &mot,
                            GroupeRimes const &groupe, FiltreRimes const &filtre) const;

    UniChaine DonneTranscriptionMotRime(MotRime const &mot) const;
    // The same in the alphabet given (true: the international one), for a
    // list that reads the setting once for all its words.
    UniChaine DonneTranscriptionMotRime(MotRime const &mot, bool api) const;
    bool EstAlphabetAPI() const;
    UniChaine DonneChaineRimeGroupe(GroupeRimes const &groupe) const;
    // The addresses the pronunciation player reads: the configured service's
    // files, else the local voice's "quorvel-voix:<language>/<word>".
    std::vector<UniChaine> DonneFichiersAudio(MotRime const &mot, bool avecVedette, bool vedetteApres) const;
    bool AFichierAudio(MotRime const &mot) const;
    bool PeutJouerAudio() const;
    // The language guide's article on rhymes.
    std::pair<eLangue, int> DonneArticleGuideRimes() const;

    StructureRimes *DonneStructure() const { return structure.get(); }
    // Grows each time the structure is replaced or changed, so that a window
    // knows the engine objects it keeps in its rows are gone.
    uint64_t DonneGeneration() const { return generation; }
    OptionsFiltreRimes const &DonneFiltre() const { return filtre; }
    void MetsFiltre(OptionsFiltreRimes const &f) { filtre = f; }
    OptionsTriRimes const &DonneOptionsTri() const { return optionsTri; }
    UniChaine const &DonneVariantePrononciation() const { return variantePrononciation; }
    UniChaine const &DonneChaineRecherche() const { return chaineRecherche; }
    void MetsChaineRecherche(UniChaine const &c) { chaineRecherche = c; }
    UniChaine const &DonneIdRime() const { return idRime; }
    void MetsIdRime(UniChaine const &id) { idRime = id; }

private:
    UniChaine chaineRecherche;
    UniChaine idRime;
    std::unique_ptr<StructureRimes> structure;
    OptionsTriRimes optionsTri;
    OptionsFiltreRimes filtre;
    std::unique_ptr<InterfaceRovavo_MotResultat> motListe;
    nbk::DMutex mutex;
    std::optional<OptionsFiltreRimes> filtreFrancais;
    std::optional<OptionsFiltreRimes> filtreAnglais;
    // The counts as the lists read them, made from those of the pass when
    // first read after it.
    mutable std::map<UniChaine, int> comptesCategories;
    mutable std::map<int, int> comptesSyllabes;
    mutable std::map<int, int> comptesGenres;
    // The counts of the pass under way, in flat tables: the words of a list
    // share a few categories and syllable counts.
    static constexpr int kMaxSyllabesCompte = 32;
    mutable std::vector<std::pair<UniChaine, int>> categoriesPasse;
    mutable std::array<int, kMaxSyllabesCompte> syllabesPasse{};
    mutable std::array<int, 5> genresPasse{};
    mutable bool comptesAReporter = false;
    void ReporteComptes() const;
    std::list<InterfaceRovavo_MotResultat *> motsChampLexical;
    ReceveurRechercheALaFrappe *receveur = nullptr;
    std::shared_ptr<RechercheALaFrappeAsync> rechercheEnCours;
    UniChaine variantePrononciation;
    uint64_t generation = 0;
    // The filtering level of the pass under way, when one is.
    mutable std::optional<int32_t> niveauPasse;
    // The last filter text and its normalised form in small letters, so that a pass over the
    // words normalises it once.
    mutable UniChaine texteFiltreBrut;
    mutable UniChaine texteFiltreNormalise;
    mutable UniChaine motNormalise;
    mutable std::u16string tamponMot;
    // The category last met in the pass.
    std::size_t derniereCategorie = 0;
};
