/*
 * Opens the dictionary files of one language and serves what they hold, with caches in front of
 * the synonyms file. The constructor opens the translations first, then the senses, which take the
 * translations, then the word senses, which take the senses; a file that cannot be used leaves a
 * null pointer and a line in rapport. The synonym caches share one lock, verrouLiens: writers hold
 * it exclusively, while numbers covered by the pages are looked up through atomics without it.
 * Entries are not evicted, so the pointers handed out last as long as the module; a full table
 * just stops keeping new ones.
 */
#include "modules/common/module/DonneesDicosModule.h"

#include <QFile>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/dicoml/TraductionsML.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/multilingue/DefinitionsCommun.h"

namespace modules {

namespace {

// The entry's form of the features, the lemma when it has none.
nbk::ChaineN FormeEntreeDico(lexique::Lexique const *lexique, InterfaceRovavo_MotResultat const &mot, uint32_t traits)
{
    // Without a lexicon, or when the word has no positive entry number, the lexicon is skipped and
    // the canonical form is the answer.
    if (lexique != nullptr && mot.NoMotRepresentant() > 0) {
        try {
            std::vector<lexique::Lexique::Lecture> formes;
            lexique->FormesEntree(static_cast<uint32_t>(mot.NoMotRepresentant()), traits, formes);
            // With traits 0 the first reading wins, whatever its form. With other traits a reading
            // equal to its lemma is passed over, so that a later one that differs can be shown
            // instead.
            for (auto const &f : formes)
                if (traits == 0 || f.forme != f.lemme)
                    return nbk::ChaineN(std::u16string_view(f.forme));
            // Reached when every reading has the same form as its lemma, as for an invariable
            // word: the lemma is then the right form.
            if (!formes.empty())
                return nbk::ChaineN(std::u16string_view(formes.front().lemme));
        } catch (nbk::exceptions::Exception const &) {
            // A damaged lexicon: the word's own text below.
        }
    }
    return nbk::ChaineN(std::u16string_view(static_cast<std::u16string>(mot.FormeCanonique())));
}

} // namespace

nbk::ChaineN InterfaceFlexionnelModule::DonneSensPassif(ContextePerso const &, InterfaceRovavo_MotResultat const &)
{
    // Any language other than French gets the English label.
    return nbk::ChaineN(langue == eLangue::Francais ? u"(sens passif)" : u"(passive)");
}

nbk::ChaineN InterfaceFlexionnelModule::DonneForme1(ContextePerso const &, InterfaceRovavo_MotResultat const &mot)
{
    return FormeEntreeDico(lexique, mot, 0);
}

nbk::ChaineN InterfaceFlexionnelModule::DonneForme2(ContextePerso const &, InterfaceRovavo_MotResultat const &mot)
{
    return nbk::ChaineN(std::u16string_view(static_cast<std::u16string>(mot.ChaineMot())));
}

nbk::ChaineN InterfaceFlexionnelModule::DonneForme3(ContextePerso const &, InterfaceRovavo_MotResultat const &mot)
{
    return FormeEntreeDico(lexique, mot, lexique::traits::kPluriel);
}

std::vector<UniChemin> DonneesDicosModule::NomsFichiers(eLangue langue)
{
    // Any language other than French gets the English names, the same choice as the constructor
    // makes for each file. The two lists must be changed together.
    if (langue == eLangue::Francais)
        return {kNomDicoTraductionFrancais, kNomDicoSensFrancais, kNomDicoMotNoSensFrancais, kNomDicoSynsFrancais,
                kNomDicoDefinitionsFrancais};
    return {kNomDicoTraductionAnglais, kNomDicoSensAnglais, kNomDicoMotNoSensAnglais, kNomDicoSynsAnglais,
            kNomDicoDefinitionsAnglais};
}

// Builds a reader over the named file, passing the extra arguments on to its constructor after the
// path. A null result goes with exactly one line added to rapport. Only nbk exceptions are turned
// into such a line; any other leaves this method.
template <typename Lecteur, typename... Arguments>
std::unique_ptr<Lecteur> DonneesDicosModule::Ouvre(UniChemin const &dossier, UniChemin const &nom,
                                                   Arguments &&...arguments)
{
    if (dossier.EstVide()) {
        rapport.push_back(UniChaine(std::u16string(nom) + u" : dossier de la langue introuvable"));
        return nullptr;
    }
    UniChemin const chemin = dossier.DonneChaineEnAjoutantComposantChemin(nom);
    // Tested before the reader is built, so that an absent file is reported as such and not
    // through the reader's own error message.
    if (!QFile::exists(static_cast<QString>(chemin))) {
        rapport.push_back(UniChaine(std::u16string(nom) + u" : fichier absent"));
        return nullptr;
    }
    try {
        return std::make_unique<Lecteur>(chemin, std::forward<Arguments>(arguments)...);
    } catch (nbk::exceptions::Exception const &e) {
        rapport.push_back(UniChaine(std::u16string(nom) + u" : " + std::u16string(e.MessageComplet())));
        return nullptr;
    }
}

// Looks in the map under a shared lock, reads the file with no lock held, then keeps the result
// under the exclusive lock. Two threads that miss the same number may both read it: the first to
// return keeps its group, and the other still gets the valid one it read itself.
std::shared_ptr<StructureSynGroupe> SynonymesModule::DonneGroupe(uint32_t numero) const
{
    {
        std::shared_lock const verrou(verrouLiens);
        if (auto const trouve = groupes.find(numero); trouve != groupes.end())
            return trouve->second;
    }
    // A damaged record raises before anything is kept.
    std::shared_ptr<StructureSynGroupe> groupe = dicoml::DonneesSynonymesML::DonneGroupe(numero);
    std::unique_lock const verrou(verrouLiens);
    if (groupes.size() < kMaxLiens) {
        // Publie requires an empty slot, hence the test on nouveau. The address of place->second
        // can be published because an unordered_map does not move its elements when it rehashes.
        auto const [place, nouveau] = groupes.try_emplace(numero, groupe);
        if (nouveau && pagesGroupes.Couvre(numero))
            pagesGroupes.Publie(numero, &place->second);
    }
    return groupe;
}

StructureSynGroupe const *SynonymesModule::GroupeGarde(uint32_t numero, bool &connu) const
{
    // The slot points to the shared pointer inside the map, which gives two kinds of null: no slot
    // value means not kept yet, a null shared pointer means a kept absence. A number past the
    // pages stays unknown here even after DonneGroupe has put it in the map.
    std::shared_ptr<StructureSynGroupe> const *const garde = pagesGroupes.Lis(numero);
    connu = garde != nullptr;
    return garde ? garde->get() : nullptr;
}

std::vector<uint32_t> const *SynonymesModule::GroupesGardes(Groupe groupe, uint32_t cle) const
{
    PagesGardees<std::vector<uint32_t>> &table = pagesListes[groupe == kGroupe1 ? 1 : 0];
    if (!table.Couvre(cle))
        return nullptr;
    if (std::vector<uint32_t> const *gardee = table.Lis(cle))
        return gardee;
    std::vector<uint32_t> lue;
    try {
        // Read before the exclusive lock is taken, so that a slow read does not hold up the other
        // users of the caches.
        nbk::ListeC<uint32_t> const numeros = DonneGroupes(groupe, cle);
        lue.reserve(numeros.Taille());
        for (uint32_t numero : numeros)
            lue.push_back(numero);
    } catch (nbk::exceptions::Exception const &) {
        return nullptr;
    }
    std::unique_lock const verrou(verrouLiens);
    // Another thread may have published the same key during the read. Its list is returned and
    // this one dropped, since a slot is filled only once.
    if (std::vector<uint32_t> const *gardee = table.Lis(cle))
        return gardee;
    if (listes.size() >= kMaxLiens)
        return nullptr;
    // Adding at the end of a deque leaves the addresses of its other elements valid, so lists
    // already published stay where the pages point.
    std::vector<uint32_t> const *gardee = &listes.emplace_back(std::move(lue));
    table.Publie(cle, gardee);
    return gardee;
}

// Common path of the two records: table 0 holds synonyms, table 1 antonyms. The reader lis runs
// with no lock held, and if it raises nothing is kept. A null record is kept like any other, so a
// word without one is not read again. Once the table is full, the record is still returned but
// read anew each time.
template <typename Lecture>
std::shared_ptr<StructureSynsMot> SynonymesModule::MotGarde(int table, uint32_t noMot, Lecture lis) const
{
    {
        std::shared_lock const verrou(verrouLiens);
        if (auto const trouve = mots[table].find(noMot); trouve != mots[table].end())
            return trouve->second;
    }
    std::shared_ptr<StructureSynsMot> mot = lis();
    std::unique_lock const verrou(verrouLiens);
    if (mots[table].size() < kMaxMots)
        mots[table].try_emplace(noMot, mot);
    return mot;
}

std::shared_ptr<StructureSynsMot> SynonymesModule::DonneStructureSynsMot(uint32_t noMot) const
{
    // The qualified name calls the base class's reader. Without it the call would come back to
    // this override and recurse without end.
    return MotGarde(0, noMot, [&] { return dicoml::DonneesSynonymesML::DonneStructureSynsMot(noMot); });
}

std::shared_ptr<StructureSynsMot> SynonymesModule::DonneStructureAntonymesMot(uint32_t noMot) const
{
    return MotGarde(1, noMot, [&] { return dicoml::DonneesSynonymesML::DonneStructureAntonymesMot(noMot); });
}

template <typename T>
SynonymesModule::PagesGardees<T>::PagesGardees() : pages(std::make_unique<std::atomic<Page *>[]>(kNbPages))
{
    // Relaxed order is enough here and in the destructor: no other thread may use the table while
    // it is being built or destroyed.
    for (uint32_t i = 0; i < kNbPages; ++i)
        pages[i].store(nullptr, std::memory_order_relaxed);
}

template <typename T>
SynonymesModule::PagesGardees<T>::~PagesGardees()
{
    // Only the pages are freed. The values belong to the containers that the slots point into.
    for (uint32_t i = 0; i < kNbPages; ++i)
        delete pages[i].load(std::memory_order_relaxed);
}

// The high bits choose the page and the low ten the slot: 5000 is page 4, slot 904. With 4,096
// pages of 1,024 slots, numbers below 4,194,304 are covered. The acquire loads pair with the
// release stores of Publie, so a reader that sees a pointer also sees what it points to fully
// built.
template <typename T>
T const *SynonymesModule::PagesGardees<T>::Lis(uint32_t numero) const
{
    if (!Couvre(numero))
        return nullptr;
    Page const *page = pages[numero >> kBitsPage].load(std::memory_order_acquire);
    return page ? page->valeurs[numero & ((1u << kBitsPage) - 1)].load(std::memory_order_acquire) : nullptr;
}

// The caller holds the exclusive lock, so no other writer can create the same page at the same
// time.
template <typename T>
void SynonymesModule::PagesGardees<T>::Publie(uint32_t numero, T const *valeur)
{
    std::atomic<Page *> &page = pages[numero >> kBitsPage];
    // Relaxed is enough because page pointers change only under the lock that the caller holds.
    Page *p = page.load(std::memory_order_relaxed);
    if (!p) {
        p = new Page;
        // Published only after the new page has its slots set to null, so a reader without the
        // lock finds either no page or a usable one.
        page.store(p, std::memory_order_release);
    }
    p->valeurs[numero & ((1u << kBitsPage) - 1)].store(valeur, std::memory_order_release);
}

SynonymesModule::SynonymesModule(UniChemin const &chemin) : dicoml::DonneesSynonymesML(chemin) {}

SynonymesModule::~SynonymesModule() = default;

// A covered number is answered from the pages alone, without the lock. Others are looked up in
// liens, and the address returned outlives the lock because map elements neither move nor get
// erased.
SynonymesModule::LienMot const *SynonymesModule::Lien(uint32_t noMot) const
{
    if (pages.Couvre(noMot))
        return pages.Lis(noMot);
    std::shared_lock const verrou(verrouLiens);
    auto const trouve = liens.find(noMot);
    return trouve == liens.end() ? nullptr : &trouve->second;
}

// The first entry kept for a word wins: a later one is dropped and the caller gets the earlier
// one. Callers must therefore use the returned pointer, and cope with null when the tables are
// full.
SynonymesModule::LienMot const *SynonymesModule::GardeLien(uint32_t noMot, LienMot lien) const
{
    std::unique_lock const verrou(verrouLiens);
    if (pages.Couvre(noMot)) {
        if (LienMot const *garde = pages.Lis(noMot))
            return garde;
        // The limit counts both containers together, so covered and uncovered numbers draw on the
        // same allowance.
        if (gardes.size() + liens.size() >= kMaxLiens)
            return nullptr;
        LienMot const *garde = &gardes.emplace_back(std::move(lien));
        pages.Publie(noMot, garde);
        return garde;
    }
    // A full table still answers for a word it already holds; only a new word gets null.
    if (gardes.size() + liens.size() >= kMaxLiens) {
        auto const trouve = liens.find(noMot);
        return trouve == liens.end() ? nullptr : &trouve->second;
    }
    return &liens.try_emplace(noMot, std::move(lien)).first->second;
}

namespace {

// What is kept by group number and settings (the group in the high half),
// under the module's lock.
template <typename Valeur>
std::optional<Valeur> LisGardeReglee(std::shared_mutex &verrou, std::unordered_map<uint64_t, Valeur> const &table,
                                     uint32_t groupe, uint32_t reglages)
{
    std::shared_lock const lecture(verrou);
    // Group 3 with settings 5 gives the key 0x0000000300000005. The cast must come before the
    // shift, as shifting a 32-bit value by 32 is undefined.
    auto const trouve = table.find((static_cast<uint64_t>(groupe) << 32) | reglages);
    // Returns a copy, made while the lock is still held.
    return trouve == table.end() ? std::nullopt : std::optional<Valeur>(trouve->second);
}

// A value already there is left as it is, and past the limit the new one is dropped without
// notice; the caller must then make it again each time.
template <typename Valeur>
void GardeReglee(std::shared_mutex &verrou, std::unordered_map<uint64_t, Valeur> &table, uint32_t groupe,
                 uint32_t reglages, Valeur const &valeur)
{
    std::unique_lock const ecriture(verrou);
    if (table.size() < SynonymesModule::kMaxLiens)
        table.try_emplace((static_cast<uint64_t>(groupe) << 32) | reglages, valeur);
}

} // namespace

std::optional<SynonymesModule::CompteVoirAussi> SynonymesModule::CompteGarde(uint32_t groupe, uint32_t reglages) const
{
    return LisGardeReglee(verrouLiens, comptes, groupe, reglages);
}

void SynonymesModule::GardeCompte(uint32_t groupe, uint32_t reglages, CompteVoirAussi const &compte) const
{
    GardeReglee(verrouLiens, comptes, groupe, reglages, compte);
}

// An empty optional means that the level was not made yet, whereas a value whose niveau is null
// records that the group gives none.
std::optional<SynonymesModule::NiveauVoirAussi> SynonymesModule::NiveauGarde(uint32_t groupe, uint32_t reglages) const
{
    return LisGardeReglee(verrouLiens, niveaux, groupe, reglages);
}

void SynonymesModule::GardeNiveau(uint32_t groupe, uint32_t reglages, NiveauVoirAussi const &niveau) const
{
    GardeReglee(verrouLiens, niveaux, groupe, reglages, niveau);
}

DonneesDicosModule::DonneesDicosModule(eLangue langue_, UniChemin const &dossier, lexique::Lexique const *lexique_)
    : langue(langue_), lexique(lexique_)
{
    bool const francais = langue == eLangue::Francais;
    traductions = Ouvre<DonneesTraductionsFichier>(dossier, francais ? kNomDicoTraductionFrancais
                                                                     : kNomDicoTraductionAnglais);
    // The source must be the module's language and the target another one; a file that fails
    // either test is given up before the senses are opened.
    if (traductions && (traductions->LangueSource() != langue || traductions->LangueCible() == langue)) {
        rapport.push_back(UniChaine(std::u16string(francais ? kNomDicoTraductionFrancais : kNomDicoTraductionAnglais) +
                                    u" : langues du fichier autres que celles du module"));
        traductions.reset();
    }
    sens = Ouvre<DonneesSensMLFichier>(dossier, francais ? kNomDicoSensFrancais : kNomDicoSensAnglais,
                                       static_cast<DonneesTraductions const *>(traductions.get()));
    // The word senses hold a reference to the senses, so they cannot be opened without them. The
    // member order matters too: motsSens is declared after sens and so is destroyed first.
    if (sens)
        motsSens = Ouvre<MotsSensModule>(dossier, francais ? kNomDicoMotNoSensFrancais : kNomDicoMotNoSensAnglais,
                                         static_cast<DonneesSensML const &>(*sens));
    else
        rapport.push_back(UniChaine(std::u16string(francais ? kNomDicoMotNoSensFrancais : kNomDicoMotNoSensAnglais) +
                                    u" : sans les sens, non ouvert"));
    synonymes = Ouvre<SynonymesModule>(dossier, francais ? kNomDicoSynsFrancais : kNomDicoSynsAnglais);
    definitions = Ouvre<multilingue::DonneesDefinitionsMLCommun>(dossier, francais ? kNomDicoDefinitionsFrancais
                                                                                : kNomDicoDefinitionsAnglais);

    // The reverse of the precompiled lists, for the words having a word as
    // translation.
    if (traductions && lexique) {
        try {
            traductions->PourChaqueMotAvecPrecompilees(
                lexique->NbEntrees(), [this](uint32_t no, std::vector<TraductionPrecompilee> const &liste) {
                    // If entries 12 and 40 both list target 7, inverses[7] becomes 12, 40. Nothing
                    // removes duplicates: an entry that lists a target twice appears twice.
                    for (TraductionPrecompilee const &t : liste)
                        inverses[t.noMotCible].push_back(no);
                });
        } catch (nbk::exceptions::Exception const &e) {
            rapport.push_back(UniChaine(std::u16string(francais ? kNomDicoTraductionFrancais : kNomDicoTraductionAnglais) +
                                        u" : " + std::u16string(e.MessageComplet())));
            // A walk that stops midway leaves a partial table; emptied, it makes every reverse
            // look-up return nothing instead of some of the entries.
            inverses.clear();
            traductions.reset();
        }
    }
}

DonneesDicosModule::~DonneesDicosModule() = default;

std::vector<uint32_t> DonneesDicosModule::EntreesAyantCommeTraduction(uint32_t noMotCible) const
{
    // A find and not operator[], which would insert an empty list for each unknown word and cannot
    // be used in a const method.
    auto const trouve = inverses.find(noMotCible);
    return trouve == inverses.end() ? std::vector<uint32_t>{} : trouve->second;
}

std::unique_ptr<InterfaceFlexionnel> DonneesDicosModule::CreeInterfaceFlexionnel()
{
    // The lexicon may be null here; the forms that need it then fall back on the word's canonical
    // form.
    return std::make_unique<InterfaceFlexionnelModule>(langue, lexique);
}

void DonneesDicosModule::DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t noMot,
                                                      eLangue cible)
{
    // Emptied before any test, so that the caller's earlier content does not remain when there are
    // no translations or the target is another language.
    liste.Vide();
    if (!traductions || cible != traductions->LangueCible())
        return;
    try {
        for (TraductionPrecompilee const &t : traductions->DonneTraductionsPrecompilees(noMot))
            liste.Ajoute(t);
    } catch (nbk::exceptions::Exception const &) {
        // A damaged record: the word has no precompiled translation.
        liste.Vide();
    }
}

} // namespace modules
