/*
 * Fills a word's definitions page from the language module's data: definitions, synonyms,
 * homophones, translations and pronunciations. Convertis sets up the word's structure and the
 * phonetic converter, then runs the inherited conversion, whose requests the overridden methods
 * answer. CompleteNiveauDef pairs definitions with synonym senses through a cursor that only moves
 * forward, so it relies on both being in the same order. ApresRegroupement builds the page from
 * the sense records when no definition came out. Synonym, sense and translation records that
 * cannot be read are caught and left out, and the rest of the page remains.
 */
#include "modules/common/definitions/ConvertisseurDefinitionsModule.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/Journalisation.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesTraductions.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/readers/DonneesSensML.h"
#include "libparlance/types/ValeursDictionnaire.h"
#include "libparlance/readers/DonneesDefinitionsML.h"
#include "libparlance/readers/StructuresSynonymes.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/module/DonneesDicosModule.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/multilingue/DefinitionsCommun.h"

namespace modules {
namespace {

// The words that compounds of a lexicon are made of, found once per lexicon
// (the lexicon does not change while it is open): every article's menu asks.
// Only the last few lexicons keep theirs: a module loaded again opens its
// lexicon again, under a new identity.
std::shared_ptr<std::unordered_set<std::u16string> const> PartiesDesComposes(lexique::Lexique const &lexique)
{
    using Parties = std::shared_ptr<std::unordered_set<std::u16string> const>;
    constexpr std::size_t kNbLexiquesGardes = 4;
    static std::mutex verrou;
    static std::vector<std::pair<uint64_t, Parties>> gardes;
    // The lock is held while a set is being built as well, so two threads asking for the same new
    // lexicon do not both scan it; the second waits and finds the result.
    std::lock_guard<std::mutex> const garde(verrou);
    for (auto const &[ident, parties] : gardes)
        if (ident == lexique.Ident())
            return parties;
    auto faites = std::make_shared<std::unordered_set<std::u16string>>();
    uint32_t const nb = lexique.NbEntrees();
    // Entries are numbered from 1 up to and including the count; a number without an entry is
    // skipped below.
    for (uint32_t no = 1; no <= nb; ++no) {
        std::optional<lexique::Lexique::Entree> const entree = lexique.EntreePourNo(no);
        if (!entree || entree->lemme.find_first_of(u"- ") == std::u16string::npos)
            continue;
        std::size_t debut = 0;
        // "arc-en-ciel" gives "arc" (0 to 3), "en" (4 to 6) and "ciel" (7 to 11). Two separators
        // in a row, or one at either end, leave an empty piece that is not stored.
        while (debut <= entree->lemme.size()) {
            std::size_t fin = entree->lemme.find_first_of(u"- ", debut);
            if (fin == std::u16string::npos)
                fin = entree->lemme.size();
            if (fin > debut)
                faites->insert(entree->lemme.substr(debut, fin - debut));
            debut = fin + 1;
        }
    }
    // The set stored first is dropped, whether or not it was used since. A caller that still holds
    // its shared pointer keeps the dropped set alive.
    if (gardes.size() >= kNbLexiquesGardes)
        gardes.erase(gardes.begin());
    gardes.emplace_back(lexique.Ident(), std::move(faites));
    return gardes.back().second;
}

} // namespace

std::size_t RangSuperSensDeDefinition(nbk::ListeC<std::shared_ptr<StructureSynSuperSens>> const &superSens,
                                      nbk::ChaineN const &texte, std::size_t depuis)
{
    // Returns the first rank at or after depuis whose label equals the text, or the size of the
    // list when there is none, which the caller must test. Null entries are counted but never
    // matched, so the rank stays a valid index into the list.
    std::size_t rang = 0;
    for (auto const &candidat : superSens) {
        if (rang >= depuis && candidat && candidat->libelle == texte)
            return rang;
        ++rang;
    }
    return rang;
}

ConvertisseurDefinitionsModule::ConvertisseurDefinitionsModule(ContextePerso const &contexte, ModuleLangue &module,
                                                               InterfaceRovavoImpl *interface, MotResultatImpl *mot,
                                                               XMLGenerateurDefinitionsImpl *cible)
    : XMLConvertisseurOuvrageML(&mot, interface, interface ? interface->DonneInterfaceML() : nullptr),
      contexte(contexte), module(module), interface(interface)
{
    XMLConvertisseurDefinitionsML::generateur = cible;
}

void ConvertisseurDefinitionsModule::Convertis()
{
    MotResultatImpl *mot = _MotResultat();
    if (!mot || !Generateur())
        return;
    // The structure is read before the conversion starts. Without definitions data, structureMot
    // is left as it was.
    if (DonneesDefinitionsML *donnees = DonneDonneesDefinitions())
        structureMot = donnees->DonneStructureDefsMot(static_cast<unsigned>(mot->NoMot()));
    // The kinds of form are counted from the generator's morphology, so that list must be filled
    // before Convertis is called; otherwise no phonetic converter is made and the page gets no
    // pronunciations.
    PrepareConvertisseurPhonetique();
    CorpsConv();
    RemplisNotesHomonymes();
}

void ConvertisseurDefinitionsModule::PrepareConvertisseurPhonetique()
{
    MotResultatImpl *mot = _MotResultat();
    dicophono::IndexDicoPhonetique const *index = module.DonneIndexDicoPhonetique();
    dicophono::UtilitairePhonetique *utilitaire = module.DonneServicesPhonetiques();
    if (mot == nullptr || mot->NoMot() <= 0 || index == nullptr || utilitaire == nullptr)
        return;
    // One phonetisation per kind of form: the kinds are numbered from 0.
    uint32_t nbMorphos = 0;
    // The highest kind number plus one is needed, not the number of kinds: forms of kinds 0 and 2
    // need 3 slots, since the kind is used as an index.
    for (std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie> const &m : Generateur()->morphologie.DonneListe())
        if (m)
            nbMorphos = std::max(nbMorphos, static_cast<uint32_t>(m->NoType()) + 1);
    // A word without listed forms (one of another dictionary) has no
    // pronunciations on its page.
    if (nbMorphos == 0)
        return;
    convertisseurPhonetique = std::make_shared<XMLConvertisseurDefinitionsPhonetique>(
        Generateur(), mot, index, utilitaire, nbMorphos, static_cast<uint32_t>(mot->NoMot()));
}

void ConvertisseurDefinitionsModule::RemplisPhonetique()
{
    MotResultatImpl *mot = _MotResultat();
    lexique::Lexique const *lex = module.DonneLexique();
    if (!convertisseurPhonetique || mot == nullptr || lex == nullptr)
        return;
    XMLConvertisseurDefinitionsPhonetique &phonetique = *convertisseurPhonetique;
    uint32_t const noMot = static_cast<uint32_t>(mot->NoMot());
    for (std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie> const &m : Generateur()->morphologie.DonneListe()) {
        // The table was sized when the phonetic converter was made; a form of a higher kind would
        // index past its end.
        if (!m || m->NoType() >= phonetique.phonetisationsParMorpho.Taille())
            continue;
        int const indice = IndiceFormeDansMot(*lex, noMot, m->forme.Texte());
        // A negative index means the form is not among the word's forms. Above 0xFF the cast to
        // uint8_t would wrap, 256 becoming 0, and give the form another one's pronunciation.
        if (indice < 0 || indice > 0xFF)
            continue;
        // The pronunciations go to a list of their own first, so that the written form is set on
        // these alone and not on those already gathered for the same kind.
        std::list<XMLGenerateurDefinitionsImpl::PhonetisationFlexion> deLaForme;
        phonetique.RemplisPhonoFlexion(deLaForme, static_cast<uint8_t>(indice), false, false);
        for (XMLGenerateurDefinitionsImpl::PhonetisationFlexion &f : deLaForme)
            f.formeEcrite = m->forme;
        std::list<XMLGenerateurDefinitionsImpl::PhonetisationFlexion> &liste =
            phonetique.phonetisationsParMorpho[m->NoType()].phonetisations;
        // The nodes are moved without copying, after those already there, so pronunciations follow
        // the order of the morphology list.
        liste.splice(liste.end(), deLaForme);
    }
    phonetique.MetContientMorpho(true);
    // Runs once, after the pronunciations of all the forms have been gathered.
    phonetique.TraiteDonneesPhonetiques();
}

ContextePerso *ConvertisseurDefinitionsModule::DonneContexte()
{
    // The converter reads the context only.
    return const_cast<ContextePerso *>(&contexte);
}

InterfaceRovavo_MotResultat *ConvertisseurDefinitionsModule::CreeMotResultat(unsigned noMot)
{
    // Null for number 0 or without an interface. CompleteNiveauDef takes ownership of the result,
    // so each call must hand out an object the caller may delete.
    if (!interface || noMot == 0)
        return nullptr;
    eLangue const langue = DonneLangue() == 2 ? eLangue::Anglais : eLangue::Francais;
    return interface->DonneMotResultatPourNoMot(static_cast<int>(noMot), langue, false, false);
}

DonneesDefinitionsML *ConvertisseurDefinitionsModule::DonneDonneesDefinitions()
{
    return module.DonneDefinitions();
}

XMLConvertisseurDefinitionsML::Marque ConvertisseurDefinitionsModule::DonneMarque(uint16_t noMarque)
{
    Marque marque;
    marque.noMarque = noMarque;
    module.RemplisMarque(contexte, marque, noMarque);
    return marque;
}

int ConvertisseurDefinitionsModule::DonneLangue()
{
    MotResultatImpl const *mot = _MotResultat();
    // The codes are 1 for French and 2 for English; a missing word counts as French.
    // CreeMotResultat depends on these values to open other words in the article's language.
    return mot && mot->DonneLangue() == eLangue::Anglais ? 2 : 1;
}

DonneesHomophones const *ConvertisseurDefinitionsModule::DonneHomophones()
{
    return module.DonneHomophones();
}

void ConvertisseurDefinitionsModule::CompleteNiveauDef(std::shared_ptr<StructureDefML> const &def, Niveau *niveau)
{
    // Only the headword's own senses: a locution's senses are another word's.
    MotResultatImpl *vedette = _MotResultat();
    // A level that already has synonym variants is left alone, so calling this twice does not add
    // them again.
    if (!def || !niveau || !vedette || pileMots.size() > 1 || !niveau->variantesSynonymiques.empty())
        return;
    if (!synsVedetteLus) {
        // Set before the read, so that a record that fails is tried and logged once and not again
        // for each definition of the word.
        synsVedetteLus = true;
        DonneesDicosModule const *dicos = module.DonneDicos();
        SynonymesModule const *synonymes = dicos ? dicos->Synonymes() : nullptr;
        uint32_t const noMot = static_cast<uint32_t>(vedette->NoMot());
        if (synonymes && noMot != 0) {
            try {
                synsVedette = synonymes->DonneStructureSynsMot(noMot);
            } catch (nbk::exceptions::Exception const &e) {
                Journalisation::AjouteEntree(DJournalisation(u"Definitions"), NiveauErreur,
                                             ("Synonymes illisibles pour le mot " + std::to_string(noMot) + " : " +
                                              to_string(e.MessageComplet()))
                                                 .c_str());
            }
        }
    }
    if (!synsVedette || def->Texte.EstVide())
        return;
    // The search starts after the last sense used, so repeated texts pair in turn: with senses A,
    // B, A, the first A takes rank 0, B rank 1 and the second A rank 2.
    std::size_t const rang = RangSuperSensDeDefinition(synsVedette->superSens, def->Texte, superSensSuivant);
    // A definition without a matching sense leaves the cursor where it was, so the next
    // definitions can still find theirs.
    if (rang >= synsVedette->superSens.Taille())
        return;
    superSensSuivant = rang + 1;
    // The pointer cannot be null: the search only returns the rank of an entry it has read the
    // label of.
    StructureSynSuperSens const *sien = synsVedette->superSens[rang].get();
    int32_t const noVedette = vedette->NoMot();
    for (auto const &groupe : sien->groupes) {
        if (!groupe || groupe->type != SynonymesModule::kTypeSynonymes)
            continue;
        for (auto const &sousGroupe : groupe->synsMarques) {
            if (!sousGroupe)
                continue;
            for (auto const &syn : sousGroupe->syns) {
                // The headword is not listed as its own synonym, and number 0 refers to no word.
                if (!syn || syn->noMot == 0 || static_cast<int32_t>(syn->noMot) == noVedette)
                    continue;
                // The word result is destroyed at the end of this turn, so the variant made from
                // it must not keep the pointer.
                std::unique_ptr<InterfaceRovavo_MotResultat> const mot(CreeMotResultat(syn->noMot));
                if (!mot || mot->NoMot() == 0 || mot->FormeCanonique().EstVide())
                    continue;
                // The marks belong to the whole subgroup but are converted again for each synonym,
                // because the variant takes them by move.
                Marques marques;
                TraiterListeMarques(sousGroupe->marques, marques);
                niveau->variantesSynonymiques.push_back(FabriqueVariante(mot.get(), std::move(marques)));
                niveau->aVariantesSynonymiques = true;
            }
        }
    }
    NettoieDoublonsVarSynsFormulations(niveau->variantesSynonymiques, niveau->formulations);
}

std::vector<UniChaine> ConvertisseurDefinitionsModule::DonneFormesHomophone(int32_t noMot, uint8_t, uint8_t)
{
    lexique::Lexique const *lexique = module.DonneLexique();
    std::vector<UniChaine> formes;
    if (!lexique || noMot <= 0)
        return formes;
    // The order of these forms matters: FiltreHomophones uses a homophone's position as an index
    // into this list.
    for (std::u16string &forme : FormesDuMot(*lexique, static_cast<uint32_t>(noMot)))
        formes.emplace_back(std::move(forme));
    return formes;
}

void ConvertisseurDefinitionsModule::FiltreHomophones(nbk::ListeT<DonneesHomophones::Homophone> &homophones,
                                                      std::set<int32_t> &nosMontres, std::set<UniChaine> &textesMontres,
                                                      nbk::ChaineN const &texte, std::set<int32_t> const &famille,
                                                      bool)
{
    UniChaine const ecrite(texte);
    // The two sets are the caller's and are only added to, so a homophone kept in one call is not
    // shown again in a later one that receives the same sets.
    nbk::ListeT<DonneesHomophones::Homophone> gardes;
    for (DonneesHomophones::Homophone const &h : homophones) {
        if (h.noMot <= 0 || famille.count(h.noMot) || nosMontres.count(h.noMot))
            continue;
        std::vector<UniChaine> const formes = DonneFormesHomophone(h.noMot, h.octet1, h.octet3);
        // A position past the word's forms has no spelling to show, so the homophone is dropped;
        // without the test the access below would run out of the vector.
        if (h.position >= formes.size())
            continue;
        UniChaine const &forme = formes[h.position];
        // The order of the two tests matters: the text is recorded only when it is not the word's
        // own spelling. The insertion fails for a text already shown, so two words spelled alike
        // appear once, under the first one's number.
        if (forme.Egal(ecrite, UniChaine::kMalgrayCasse) || !textesMontres.insert(forme).second)
            continue;
        nosMontres.insert(h.noMot);
        gardes.Ajoute(h);
    }
    // Replaced only after the loop, which is still reading the old list.
    homophones = std::move(gardes);
}

bool ConvertisseurDefinitionsModule::ApparaitDansMotsComposes(int32_t noMot)
{
    lexique::Lexique const *lexique = module.DonneLexique();
    if (!lexique || noMot <= 0)
        return false;
    std::optional<lexique::Lexique::Entree> const entree = lexique->EntreePourNo(static_cast<uint32_t>(noMot));
    if (!entree || entree->lemme.empty())
        return false;
    // The comparison is exact, capitals included. Parts hold no hyphen or space, so a lemma that
    // is itself a compound is never found. The first call for a lexicon reads all of its entries.
    return PartiesDesComposes(*lexique)->count(entree->lemme) != 0;
}

void ConvertisseurDefinitionsModule::ApresRegroupement()
{
    MotResultatImpl *vedette = _MotResultat();
    XMLGenerateurDefinitionsImpl *gen = Generateur();
    // Only a headword's page that is still empty is filled this way. Once definitions exist, the
    // sense records are not added, which would show the meanings twice.
    if (!vedette || !gen || !gen->definitions.empty() || pileMots.size() > 1 || vedette->NoMot() <= 0)
        return;
    DonneesDicosModule const *dicos = module.DonneDicos();
    DonneesMotNoSens const *motsSens = dicos ? dicos->MotsSens() : nullptr;
    if (!motsSens)
        return;
    StructureMotNoSens senses;
    // If the list of senses cannot be read, the error is logged and the page stays without
    // definitions.
    try {
        motsSens->DonneMotNoSens(static_cast<uint64_t>(vedette->NoMot()), senses);
    } catch (nbk::exceptions::Exception const &e) {
        Journalisation::AjouteEntree(DJournalisation(u"Definitions"), NiveauErreur,
                                     ("Sens illisibles pour le mot " + std::to_string(vedette->NoMot()) + " : " +
                                      to_string(e.MessageComplet()))
                                         .c_str());
        return;
    }
    for (StructureMotNoSens::PaireSens const &paire : senses.sens) {
        std::shared_ptr<EnregistrementSens> const enregistrement = DonneEnregistrementSens(paire.idSens);
        if (!enregistrement)
            continue;
        // The level is added before its content is known, because the calls below fill it in
        // place. If it proves empty, it is the last one and is taken off again, so the reference
        // must not be used after that.
        Niveau &niveau = gen->AjouteDefinition();
        // The level receives the pair's noSens, while paire.idSens is the key by which the record
        // and its translations are read.
        niveau.idSens = paire.noSens;
        niveau.texte = enregistrement->texte;
        TraiterListeMarques(enregistrement->marques, niveau.marques);
        TraiterListeTraductions(paire.idSens, &niveau);
        // A sense with neither text nor translation shows nothing.
        if (niveau.texte.EstVide() && niveau.traductions.empty())
            gen->definitions.pop_back();
    }
}

std::shared_ptr<XMLConvertisseurDefinitionsML::EnregistrementSens>
ConvertisseurDefinitionsModule::DonneEnregistrementSens(uint32_t idSens)
{
    DonneesDicosModule const *dicos = module.DonneDicos();
    DonneesSensMLFichier const *sens = dicos ? dicos->Sens() : nullptr;
    // Number 0, a module without sense data, a record that cannot be read and one that does not
    // exist all give null, so the caller has one case to handle: skip the sense.
    if (!sens || idSens == 0)
        return nullptr;
    std::shared_ptr<StructureSensML> lu;
    try {
        lu = sens->DonneSens(idSens);
    } catch (nbk::exceptions::Exception const &) {
        return nullptr;
    }
    if (!lu)
        return nullptr;
    auto enregistrement = std::make_shared<EnregistrementSens>();
    // Only the first of the record's texts is carried over as the text of the definition.
    enregistrement->texte = UniChaine(lu->textes[0]);
    enregistrement->marques = lu->marques;
    // Our senses' indicator is the part of speech, not the flag that marks
    // the translations: it is not carried over.
    enregistrement->traductions = lu->traductions;
    return enregistrement;
}

std::vector<std::unique_ptr<StructureTraduction>>
ConvertisseurDefinitionsModule::DonneTraductionsEnregistrement(EnregistrementSens const &enregistrement)
{
    std::vector<std::unique_ptr<StructureTraduction>> traductions;
    DonneesDicosModule const *dicos = module.DonneDicos();
    DonneesSensMLFichier const *sens = dicos ? dicos->Sens() : nullptr;
    DonneesTraductions const *donnees = sens ? sens->DonneDonneesTraductions() : nullptr;
    if (!donnees)
        return traductions;
    // Each translation is read in its own try block, so one that fails does not lose the others.
    // Numbers without a record are skipped, and the rest keep the record's order.
    for (uint32_t const numero : enregistrement.traductions) {
        try {
            if (std::unique_ptr<StructureTraduction> traduction = donnees->CreeTraduction(numero))
                traductions.push_back(std::move(traduction));
        } catch (nbk::exceptions::Exception const &) {
            // A damaged translation record leaves that translation out.
        }
    }
    return traductions;
}

} // namespace modules
