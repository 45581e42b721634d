/*
 * Reads the engine's word families for the current word into groups of rows for the list view. The
 * work is done in two steps: PrendsMot has PrepareContenu ask for the counts alone, and
 * RafraichisSiNecessaire later reads the words themselves, but only when the page is marked to be
 * refreshed. compteDuMot links the two, so that a fresh count of zero spares the second reading. A
 * word chosen in the list is kept as a copy and passed on to the definitions controller.
 */
#include "Quorvel/dictionaries/CtrlFamille.h"

#include <list>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

CtrlFamille::MotResultat::MotResultat(std::unique_ptr<InterfaceRovavo_MotResultat> mot, UniChaine texteFamille,
                                      int rangDansGroupe)
    : CtrlDictionnaires::MotResultat(std::move(mot), true), description(std::move(texteFamille)),
      suppletif(rangDansGroupe == 1), rang(rangDansGroupe)
{
}

CtrlFamille::CtrlFamille(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageFamille;
}

CtrlFamille::~CtrlFamille() = default;

UniChaine CtrlFamille::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlFamille::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageFamille, nombre, EstAccesControle(), langue);
}

// A given headword is titled as a single family; an empty one stands for the whole page, titled
// with its forms and the number of groups. With no text at all the work's name is returned, and
// without a context the bare text.
UniChaine CtrlFamille::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int nombre = 1;
    UniChaine texte;
    if (vedette.EstVide()) {
        // The title counts the groups, not the words.
        nombre = static_cast<int>(groupes.size());
        texte = DonneListeFormesHtml(gras);
    } else {
        texte = gras ? UniChaine(u"<b>") + vedette + UniChaine(u"</b>") : vedette;
    }
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreFamille(*contexte, nombre, EstAccesControle(), texte, langueAffichage, true);
}

UniChaine CtrlFamille::DonneTitreOuvrage(UniChaine const &vedette, eLangue langue)
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneTitreFamille(*contexte, 1, false, vedette, langue, false);
}

QorvDefs::eTypeDictionnaire CtrlFamille::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoFamille;
}

// Both numbers are zeroed before the early return, so callers can store them unconditionally.
// PrepareContenu passes no list and wants only the counts.
void CtrlFamille::DonneListeFamille(bool listes, std::list<InterfaceRovavo_ListeMotsFamille> *familles,
                                    int32_t &compte, int32_t &restreints)
{
    compte = 0;
    restreints = 0;
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot || !interface)
        return;
    PreferencesOuvrage prefs;
    interface->MetsPrefsOuvrageConseillees(mot, prefs);
    interface->DonneFamillesMot(mot, listes, familles, &compte, &restreints, static_cast<int32_t>(prefs.DonneValeur()));
}

bool CtrlFamille::RafraichisSiNecessaire()
{
    if (!EstARafraichir())
        return false;
    groupes.clear();
    EffaceMarqueARafraichir();
    // A word the engine just counted no family for has no group to read.
    bool const sansFamille = compteDuMot && nbResultats == 0;
    // The count serves one refresh only. If the page is marked again without a new count, the
    // engine is asked again even when the last result was 0.
    compteDuMot = false;
    if (DonneMotResultat() && !sansFamille) {
        std::list<InterfaceRovavo_ListeMotsFamille> familles;
        int32_t compte = 0;
        int32_t restreints = 0;
        DonneListeFamille(true, &familles, compte, restreints);
        nbResultats = compte;
        accesControle = restreints > 0;
        for (InterfaceRovavo_ListeMotsFamille &famille : familles) {
            GroupeMots groupe;
            // Takes each pointer out of the engine's list and leaves null there, so the row
            // becomes its owner. rang tells the two lists apart: four words and one suppletive
            // form make a group ranked 0, 0, 0, 0, 1.
            auto prends = [&](std::list<InterfaceRovavo_MotResultat *> &liste, int rang) {
                for (InterfaceRovavo_MotResultat *&m : liste) {
                    std::unique_ptr<InterfaceRovavo_MotResultat> possede(std::exchange(m, nullptr));
                    if (!possede)
                        continue;
                    // The text is fetched before the word is moved into the row, because possede
                    // is empty afterwards.
                    UniChaine const texte =
                        interface ? interface->DonneCategLongueMot(possede.get(), true, true, true) : UniChaine();
                    groupe.push_back(std::make_shared<MotResultat>(std::move(possede), texte, rang));
                }
            };
            prends(famille.mots, 0);
            prends(famille.formesSuppletives, 1);
            if (!groupe.empty())
                groupes.push_back(std::move(groupe));
        }
    }
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

void CtrlFamille::PrepareContenu()
{
    int32_t compte = 0;
    int32_t restreints = 0;
    DonneListeFamille(false, nullptr, compte, restreints);
    nbResultats = compte;
    accesControle = restreints > 0;
    compteDuMot = DonneMotResultat() != nullptr;
}

// The old choice in the list is dropped first, since it belonged to the previous word. The new
// word is cloned before PrepareContenu, which counts for the current word.
void CtrlFamille::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    motListe.reset();
    if (mot) {
        motCourant.reset(mot->Clone());
        if (proprietaire)
            proprietaire->PrepareNouvelleRequete(this);
        MarqueARafraichir();
        PrepareContenu();
    } else {
        if (motCourant)
            motCourant->Vide();
        nbResultats = 0;
        accesControle = false;
        // The zero above isn't a count from the engine, so it must not pass for one at the next
        // refresh.
        compteDuMot = false;
    }
}

void CtrlFamille::MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &,
                                int)
{
    motListe.reset(mot ? mot->Clone() : nullptr);
    mots.assign(1, texte);
    // The works set empties every work's choice at each new word: the pane's
    // definitions are made only for a member the user chose, not for every
    // headword looked up.
    if (ctrlDefinitions && (mot || !texte.EstVide())) {
        // An empty or absent member falls back on the headword, so a text without a word still
        // shows the current word's definitions. A null word with an empty text leaves the
        // definitions controller untouched.
        InterfaceRovavo_MotResultat const *const choisi =
            motListe && !motListe->EstVide() ? motListe.get() : DonneMotResultat();
        ctrlDefinitions->PrendsMot(choisi, UniChaine());
    }
}

InterfaceRovavo_MotResultat const *CtrlFamille::DonneMotResultatSelectionne() const
{
    return motListe.get();
}

CtrlDictionnaires::ListeGroupes const *CtrlFamille::DonneListeSpecifique()
{
    return &groupes;
}

// The caller receives a new state; its contents come from the owner, so without one it stays as
// constructed.
EtatAbstrait *CtrlFamille::CreeEtat()
{
    auto *const etat = new EtatFamille();
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}
