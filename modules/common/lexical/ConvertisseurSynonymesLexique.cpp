/*
 * Builds the synonym or antonym article of a headword from the module's thesaurus data, and
 * answers the questions the base converter asks on the way. Article registers the callback that
 * makes the generator, hands over the word's structure when there is one, runs the base conversion
 * and returns the generator. Text, link, sort key and frequency of a synonym come from one record
 * per word number, found or built by LienParNumero and ChercheLien. Records the module accepts are
 * shared through it; the others stay in this converter, and a running count of their uses decides
 * whether a see-also count or level may be handed to the module.
 */
#include "modules/common/lexical/ConvertisseurSynonymesLexique.h"

#include <array>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/ElisionMots.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/DonneesDicosModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

// The kinds of groups our writers give.
constexpr uint8_t kOctetSynonymes = 1;
constexpr uint8_t kOctetHyperonymes = 2;
constexpr uint8_t kOctetHyponymes = 3;
constexpr uint8_t kOctetAntonymes = 4;

// The no-break space U+00A0 counts as blank here, so TraiteChaine strips it from the ends of a
// text too.
bool EstBlanc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0';
}

} // namespace

// The base is initialised before the members, so vedette_.get() is read before the pointer is
// moved into vedette. The one-element array is a temporary: the base can read through its address
// only while its constructor runs.
ConvertisseurSynonymesLexique::ConvertisseurSynonymesLexique(std::shared_ptr<MotResultatImpl> vedette_,
                                                             InterfaceRovavoImpl &interface_, ModuleLangue &module_)
    : XMLConvertisseurSynonymesML(std::array<MotResultatImpl *, 1>{vedette_.get()}.data(), &interface_,
                                  interface_.DonneInterfaceML()),
      vedette(std::move(vedette_)), interface(interface_), module(module_)
{
}

ConvertisseurSynonymesLexique::~ConvertisseurSynonymesLexique() = default;

void ConvertisseurSynonymesLexique::PrepareGenerateur(bool synonymes, uint8_t preferences, Options const &options)
{
    // Without a headword the module's language picks the collation locale.
    eLangue const langue = vedette ? vedette->DonneLangue() : module.DonneLangue();
    ContextePerso const &contexte = interface.DonneContextePerso();
    // The callback takes its own copies of the options, preferences and language, so it does not
    // depend on this call's arguments when it runs. Only the context is held by reference, and it
    // must outlive the callback.
    MetsRappel([this, synonymes, preferences, options, langue, &contexte] {
        auto generateur = std::make_unique<XMLGenerateurSynonymesImpl>(
            contexte, nbk::TriChaineNLocale::IdentLocalePourLangue(langue), options, synonymes, false);
        // Bit 0 of the work preferences (filtered content) is the page's censorship.
        generateur->MetsOptionsPage(preferences);
        MetsGenerateurSynonymes(std::move(generateur));
    });
}

// Returns null only for want of a headword or of thesaurus data, or if the base yields no
// generator; a word without a record still goes through the whole conversion.
std::unique_ptr<XMLGenerateurSynonymesImpl> ConvertisseurSynonymesLexique::Article(bool synonymes,
                                                                                   uint8_t preferences,
                                                                                   Options const &options)
{
    SynonymesModule const *donnees = Synonymes();
    if (!vedette || !donnees)
        return nullptr;
    PrepareGenerateur(synonymes, preferences, options);
    // Only a word of the language's lexicon has a record here (its number is an
    // entry number): a personal dictionary's or a glossary's word, or one of the
    // other language, has an empty article.
    bool const duLexique = !vedette->VientDeDicoPerso() && vedette->DonneLangue() == module.DonneLangue() &&
                           vedette->IdentDico() == InfoMotLexique::IdentDico(module.DonneLangue());
    // The word number is signed, so it is tested before the cast: -1 would otherwise become
    // 4294967295 and be looked up as an entry. 0 stands for "no record to look for".
    uint32_t const noMot = duLexique && vedette->NoMot() > 0 ? static_cast<uint32_t>(vedette->NoMot()) : 0;
    if (noMot != 0) {
        // An unreadable record is logged and the conversion goes on without a structure, so one
        // damaged word does not stop the article.
        try {
            // The data gives a shared structure while the converter takes sole ownership of its
            // own, hence the copy; changes made during conversion do not reach the shared one.
            std::shared_ptr<StructureSynsMot> const structure =
                synonymes ? donnees->DonneStructureSynsMot(noMot) : donnees->DonneStructureAntonymesMot(noMot);
            if (structure)
                MetsStructure(std::make_unique<StructureSynsMot>(*structure));
        } catch (nbk::exceptions::Exception const &e) {
            Journalisation::AjouteEntree(DJournalisation(u"Synonymes"), NiveauErreur,
                                         ("Synonymes illisibles pour le mot " + std::to_string(noMot) + " : " +
                                          to_string(e.MessageComplet()))
                                             .c_str());
        }
    }
    XMLConvertisseurOuvrageML::Conv();
    return DonneGenerateurSynonymes();
}

// Sets up the generator and initialises the converter without giving it a structure or running the
// conversion. The generator callback is registered before Init, as Article registers it before
// Conv.
void ConvertisseurSynonymesLexique::PrepareVoirAussi(uint8_t preferences, Options const &options)
{
    PrepareGenerateur(true, preferences, options);
    Init();
}

XMLConvertisseurSynonymesML::Marque ConvertisseurSynonymesLexique::DonneMarque(uint16_t noMarque)
{
    Marque marque;
    module.RemplisMarque(interface.DonneContextePerso(), marque, noMarque);
    return marque;
}

DonneesSynonymes const *ConvertisseurSynonymesLexique::DonneDonneesSynonymes()
{
    return Synonymes();
}

StructureSynGroupe const *ConvertisseurSynonymesLexique::GroupeGarde(uint32_t numero, bool &connu)
{
    SynonymesModule const *donnees = Synonymes();
    // Cleared before the lookup, so that without data the caller gets null and false, not whatever
    // its variable held before.
    connu = false;
    return donnees ? donnees->GroupeGarde(numero, connu) : nullptr;
}

std::vector<uint32_t> const *ConvertisseurSynonymesLexique::GroupesGardes(uint32_t cle, int32_t groupe)
{
    SynonymesModule const *donnees = Synonymes();
    // The group arrives as a plain integer; only the two known values may be cast to the
    // enumeration, and any other gives null.
    if (!donnees || (groupe != DonneesSynonymes::kGroupe0 && groupe != DonneesSynonymes::kGroupe1))
        return nullptr;
    return donnees->GroupesGardes(static_cast<DonneesSynonymes::Groupe>(groupe), cle);
}

nbk::ListeC<nbk::ChaineN> ConvertisseurSynonymesLexique::DonneFormesExclues()
{
    return {};
}

// Refuses a second synonym with the same word number. Number 0 identifies no word, so such
// synonyms are accepted without a comparison.
bool ConvertisseurSynonymesLexique::AccepteSyn(StructureSyn const &structure, ListeSyns const &syns)
{
    return structure.noMot == 0 || !ListeContientMot(syns, structure.noMot);
}

// Keeps the first mark of each number and the order of the rest: 5, 7, 5, 5 becomes 5, 7. Erasing
// happens only after the outer iterator, and the end is read again at each step because the list
// shrinks.
void ConvertisseurSynonymesLexique::TraiteMarques(Marques &marques, bool)
{
    for (auto it = marques.begin(); it != marques.end(); ++it)
        for (auto suivant = std::next(it); suivant != marques.end();)
            suivant = suivant->noMarque == it->noMarque ? marques.erase(suivant) : std::next(suivant);
}

// Trims both ends and leaves inner blanks alone. For " mot " the bounds go from 0 and 5 to 1 and
// 4, and three units are kept. In a text of blanks the bounds meet and the result is empty.
void ConvertisseurSynonymesLexique::TraiteChaine(UniChaine &texte)
{
    std::u16string const &t = texte.Texte();
    size_t debut = 0;
    size_t fin = t.size();
    while (debut < fin && EstBlanc(t[debut]))
        ++debut;
    while (fin > debut && EstBlanc(t[fin - 1]))
        --fin;
    // A text with nothing to trim is not rebuilt. substr makes its copy before the assignment,
    // which matters because t refers to the text being replaced.
    if (debut != 0 || fin != t.size())
        texte = UniChaine(t.substr(debut, fin - debut));
}

XMLGenerateurSynonymes::ElementAffichable ConvertisseurSynonymesLexique::TypeGroupe(StructureSynGroupe const &groupe)
{
    switch (groupe.type) {
    case kOctetSynonymes:
        return XMLGenerateurSynonymes::kSynonymes;
    case kOctetHyperonymes:
        return XMLGenerateurSynonymes::kHyperonymes;
    case kOctetHyponymes:
        return XMLGenerateurSynonymes::kHyponymes;
    case kOctetAntonymes:
        return XMLGenerateurSynonymes::kAntonymes;
    default:
        // Group types other than the four above are left to the base class.
        return XMLConvertisseurSynonymesML::TypeGroupe(groupe);
    }
}

// A null answer is remembered as well, so a module without thesaurus data is not asked again.
SynonymesModule const *ConvertisseurSynonymesLexique::Synonymes()
{
    // The module opens its data once for its life: every synonym asks for it
    // several times, and the module's answer goes through its once-only
    // opening each time.
    if (!synonymesVus) {
        synonymesModule = module.DonneDicos() ? module.DonneDicos()->Synonymes() : nullptr;
        synonymesVus = true;
    }
    return synonymesModule;
}

// Remembers the last record, since several questions about the same synonym tend to follow one
// another. Null is returned for number 0.
SynonymesModule::LienMot const *ConvertisseurSynonymesLexique::LienParNumero(uint32_t noMot)
{
    if (noMot == 0)
        return nullptr;
    if (noMot != dernierNo || !dernierLien) {
        // Reset before the search, because ChercheLien only ever sets this flag to true.
        dernierLocal = false;
        dernierLien = ChercheLien(noMot);
        dernierNo = noMot;
    }
    // Counted on each request, including those answered from the remembered record. A see-also
    // computation that merely reuses a local word must still be seen as depending on it.
    if (dernierLocal)
        ++nbLiensLocauxVus;
    return dernierLien;
}

// Looks in the module's records, then in this converter's own, and builds a new one only when both
// fail. It does not return null: a word that cannot be read gets a record with an empty form,
// which is kept like the others and spares a second attempt.
SynonymesModule::LienMot const *ConvertisseurSynonymesLexique::ChercheLien(uint32_t noMot)
{
    SynonymesModule const *donnees = Synonymes();
    if (donnees)
        if (SynonymesModule::LienMot const *lien = donnees->Lien(noMot))
            return lien;
    if (auto const local = liensLocaux.find(noMot); local != liensLocaux.end()) {
        dernierLocal = true;
        return &local->second;
    }
    SynonymesModule::LienMot nouveau;
    if (lexique::Lexique const *lexique = module.DonneLexique()) {
        try {
            if (std::optional<lexique::Lexique::Entree> const entree = lexique->EntreePourNo(noMot))
                nouveau.forme = UniChaine(entree->lemme);
        } catch (nbk::exceptions::Exception const &) {
            // A damaged entry: the thesaurus's own form is shown.
        }
    }
    // With an empty form texteSyn stays empty, which DonneTexteParForme reports as null.
    if (!nouveau.forme.EstVide()) {
        // As DonneChaineSyn makes the text of a synonym shown by its form.
        UniChaine texte = nouveau.forme;
        TraiteChaine(texte);
        NormaliseApostrophes(texte, nullptr, u'\u2019');
        nouveau.texteSyn = T(texte);
    }
    // The call names the base class on purpose: this class's DonneLienMot goes through
    // LienParNumero and back here, and would recurse without end.
    if (std::optional<LienMot> lien = XMLConvertisseurSynonymesML::DonneLienMot(noMot)) {
        // Its sort key is made once too: the alphabetical order is most of the
        // cost of sorting an article.
        lien->cleTri = FaisCleTriForme(nouveau.forme);
        lien->attributsXML =
            XMLGenerateurSynonymesImpl::AttributsLien(lien->fragmentEncoday, lien->clePrimaire, lien->clePrimaireFlexion);
        nouveau.lien = std::make_shared<LienMot const>(std::move(*lien));
    }
    // A personal dictionary's word is the context's, not the module's: it is
    // kept for this article only.
    bool const duModule = !nouveau.lien || !nouveau.lien->dicoPerso;
    // The module may decline the record by returning null. It is therefore passed without being
    // moved, as the lines below still need it.
    if (donnees && duModule)
        if (SynonymesModule::LienMot const *garde = donnees->GardeLien(noMot, nouveau))
            return garde;
    // Whatever ends up here is local, even a word of the module's that it did not keep, and so
    // prevents the see-also results that use it from being shared. The address is returned and
    // remembered, so entries of liensLocaux must stay in place.
    dernierLocal = true;
    return &liensLocaux.try_emplace(noMot, std::move(nouveau)).first->second;
}

UniChaine ConvertisseurSynonymesLexique::DonneFormeParNumero(uint32_t noMot)
{
    SynonymesModule::LienMot const *lien = LienParNumero(noMot);
    return lien ? lien->forme : UniChaine();
}

std::unique_ptr<InterfaceRovavo_MotResultat> ConvertisseurSynonymesLexique::DonneMotParNumero(uint32_t noMot)
{
    // The interface takes an int: a number above 2147483647 would not fit and is refused along
    // with 0.
    if (noMot == 0 || noMot > static_cast<uint32_t>(INT32_MAX))
        return nullptr;
    return std::unique_ptr<InterfaceRovavo_MotResultat>(
        interface.DonneMotResultatPourNoMot(static_cast<int>(noMot), module.DonneLangue(), true, false));
}

// Gives a copy of the link; DonneLienMotPartage gives a share of the same object without copying
// it.
std::optional<XMLConvertisseurSynonymesML::LienMot> ConvertisseurSynonymesLexique::DonneLienMot(uint32_t noMot)
{
    SynonymesModule::LienMot const *lien = LienParNumero(noMot);
    if (!lien || !lien->lien)
        return std::nullopt;
    return *lien->lien;
}

// The pointer leads into the record itself, so it is valid only as long as that record is.
nbk::ChaineN const *ConvertisseurSynonymesLexique::DonneTexteParForme(uint32_t noMot)
{
    SynonymesModule::LienMot const *lien = LienParNumero(noMot);
    return lien && !lien->texteSyn.EstVide() ? &lien->texteSyn : nullptr;
}

std::shared_ptr<XMLConvertisseurSynonymesML::LienMot const>
ConvertisseurSynonymesLexique::DonneLienMotPartage(uint32_t noMot)
{
    SynonymesModule::LienMot const *lien = LienParNumero(noMot);
    return lien ? lien->lien : nullptr;
}

bool ConvertisseurSynonymesLexique::EstMotDicoPerso(uint32_t noMot)
{
    SynonymesModule::LienMot const *lien = LienParNumero(noMot);
    return lien && lien->lien && lien->lien->dicoPerso;
}

// Fills in a missing frequency only; a value other than 0 already on the synonym is kept.
void ConvertisseurSynonymesLexique::TraiteSynUnilingue(StructureSyn const &structure, Syn &syn, ListeSyns const &)
{
    if (syn.frequence != 0)
        return;
    SynonymesModule::LienMot const *lien = LienParNumero(structure.noMot);
    if (lien && lien->lien)
        syn.frequence = lien->lien->frequence;
}

// Only warms the processor's cache and changes no result. It asks the module directly instead of
// LienParNumero, so it builds no record and disturbs neither the remembered one nor the count of
// local uses. It is meant to be called twice per synonym: first with proche false to fetch the
// record, later with proche true to follow its pointers.
void ConvertisseurSynonymesLexique::PrepareSyn(StructureSyn const &structure, bool proche)
{
    if (structure.noMot == 0)
        return;
    SynonymesModule const *donnees = Synonymes();
    if (!donnees)
        return;
    SynonymesModule::LienMot const *lien = donnees->Lien(structure.noMot);
    if (!lien)
        return;
    // The record is not read at this stage, since reading it would wait for the very memory being
    // fetched. The second address covers the next 64 bytes.
    if (!proche) {
        __builtin_prefetch(lien);
        __builtin_prefetch(reinterpret_cast<char const *>(lien) + 64);
        return;
    }
    // The entry arrived: what the building reads through it next, the
    // shared link's count (the synonym takes a share) and traits, and the
    // text's units.
    if (LienMotSynonyme const *partage = lien->lien.get()) {
        // make_shared, used in ChercheLien, puts the counts in the same block as the object,
        // usually just before it. A prefetch of an address that turns out wrong does not fault.
        __builtin_prefetch(reinterpret_cast<char const *>(partage) - 16);
        __builtin_prefetch(&partage->attributs);
    }
    __builtin_prefetch(lien->texteSyn.Prete().data());
}

// On a miss, notes how many local uses have been seen so far; GardeCompteVoirAussi compares
// against that mark. The caller is thus expected to ask here, compute, then hand over the result.
std::optional<XMLConvertisseurSynonymesML::CompteVoirAussiGarde>
ConvertisseurSynonymesLexique::DonneCompteVoirAussiGarde(uint32_t numero, uint32_t reglages)
{
    SynonymesModule const *donnees = Synonymes();
    if (!donnees)
        return std::nullopt;
    if (std::optional<SynonymesModule::CompteVoirAussi> const garde = donnees->CompteGarde(numero, reglages))
        return CompteVoirAussiGarde{garde->compte, garde->groupes, garde->profondeur};
    // The count is made next: the words it meets are told from here.
    liensLocauxAuCompte = nbLiensLocauxVus;
    return std::nullopt;
}

void ConvertisseurSynonymesLexique::GardeCompteVoirAussi(uint32_t numero, uint32_t reglages,
                                                         CompteVoirAussiGarde const &compte)
{
    SynonymesModule const *donnees = Synonymes();
    // The mark is tested first so that it is consumed even when there is no data to store into.
    if (QueDuModuleDepuis(liensLocauxAuCompte) && donnees)
        donnees->GardeCompte(numero, reglages, {compte.compte, compte.groupes, compte.profondeur});
}

// Works like the kept count but with a mark of its own, so a count made while a level is being
// built does not overwrite the level's mark.
std::optional<XMLConvertisseurSynonymesML::NiveauVoirAussiGarde>
ConvertisseurSynonymesLexique::DonneNiveauVoirAussiGarde(uint32_t numero, uint32_t reglages)
{
    SynonymesModule const *donnees = Synonymes();
    if (!donnees)
        return std::nullopt;
    if (std::optional<SynonymesModule::NiveauVoirAussi> garde = donnees->NiveauGarde(numero, reglages))
        return NiveauVoirAussiGarde{std::move(garde->niveau), garde->groupes, garde->profondeur};
    // The level is built next: the words it meets are told from here.
    liensLocauxAuNiveau = nbLiensLocauxVus;
    return std::nullopt;
}

void ConvertisseurSynonymesLexique::GardeNiveauVoirAussi(uint32_t numero, uint32_t reglages,
                                                         NiveauVoirAussiGarde const &niveau)
{
    SynonymesModule const *donnees = Synonymes();
    // A level that met a personal dictionary's word depends on this user's context, and must not
    // be given to the module, which serves other articles.
    if (QueDuModuleDepuis(liensLocauxAuNiveau) && donnees)
        donnees->GardeNiveau(numero, reglages, {niveau.niveau, niveau.groupes, niveau.profondeur});
}

// True when no local record was used since the mark: a mark of 4 with the counter still at 4
// passes, with the counter at 5 it fails. The mark is then set to -1, so a result handed over
// without a new miss before it is not kept.
bool ConvertisseurSynonymesLexique::QueDuModuleDepuis(int64_t &depuis)
{
    bool const queDuModule = depuis == nbLiensLocauxVus;
    depuis = -1;
    return queDuModule;
}

// Null when the language's table has no factory for synonyms; the headword is moved only once a
// factory is found.
std::unique_ptr<ConvertisseurSynonymesLexique> CreeConvertisseurSynonymes(std::shared_ptr<MotResultatImpl> vedette,
                                                                          InterfaceRovavoImpl &interface,
                                                                          ModuleLangue &module)
{
    FabriquesLangue const &fabriques = DonneFabriquesLangue();
    if (!fabriques.convertisseurSynonymes)
        return nullptr;
    return fabriques.convertisseurSynonymes(std::move(vedette), interface, module);
}

} // namespace modules
