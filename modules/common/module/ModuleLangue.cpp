/*
 * Answers the engine's questions about one language from the files of its language folder. Ouvre
 * loads the core data (lexicon search, dictionary works, category sequences) into one Donnees
 * record, and the lexicon and dictionary accessors read that record. The other files are opened by
 * their own accessors, under one once_flag per feature, so a file that is absent or refused turns
 * off its feature and leaves the module usable. A failed opening is remembered as a null result
 * and is not tried again. What varies by language beyond file names comes from the table of
 * factories, which must be filled before the first accessor reads it.
 */
#include "modules/common/module/ModuleLangue.h"

#include <dlfcn.h>

#include <string>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/readers/DicoHistorique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "modules/common/analyse/FabriqueAnalyseur.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexical/VariantesLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/DonneesDicosModule.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/dicoperso/DescriptionDicoPerso.h"
#include "modules/common/dicoperso/EntreeDicoPerso.h"
#include "modules/common/dicoperso/FormeDicoPersoModule.h"
#include "modules/common/dicoperso/GlossaireModule.h"
#include "modules/common/recherche/ComparateurFormesLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/personal/PrefsLing.h"
#include "modules/common/combinaisons/CombinaisonsModule.h"
#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/lexical/GenerationPhonetiqueModule.h"
#include "modules/common/lexical/IndexDicoPhonetiqueModule.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "modules/common/indexdefloc/IndexDefLoc.h"
#include "modules/common/lexical/ResumesDicosModule.h"

// With the warning threshold, qCInfo messages of this category stay hidden unless logging rules
// enable them; absent optional files are reported at that level.
Q_LOGGING_CATEGORY(lcModuleLangue, "quorvel.modules.module", QtWarningMsg)

namespace modules {

// Either filled by a successful opening or blank but for raison. Code that finds recherche set may
// therefore count on dicos being set too.
struct ModuleLangue::Donnees {
    // The search owns the mapped lexicon, the cost matrices and the rewrite
    // rules.
    std::shared_ptr<recherche::RechercheDicoLexique> recherche;
    // Built with a pointer to the lexicon that recherche owns. It is declared after recherche so
    // that it is destroyed first; keep that order.
    std::unique_ptr<DonneesDicosModule> dicos;
    // Path and message of the failure that emptied the record; it stays empty when the opening
    // succeeded.
    UniChaine raison;
    std::unique_ptr<lexique::SequencesCategories> sequences;
    // Why the category sequences are not there; empty when they are, or for a
    // language that has none.
    UniChaine raisonSequences;
};

EmplacementModule::EmplacementModule(eLangue langue_, UniChemin dossierLangue)
    : langue(langue_), dossier(std::move(dossierLangue))
{
}

// There is no third case: a language other than French is named "en", and the file names chosen
// below follow the same two-way split.
UniChemin EmplacementModule::DonneNomDossierLangue()
{
    return UniChemin(std::u16string_view(langue == eLangue::Francais ? u"fr" : u"en"));
}

// No data file is opened here; Ouvre and the accessors do that later. The order of the members
// matters: emplacement has to exist before the guides module, which keeps a pointer to it, and is
// destroyed after it.
ModuleLangue::ModuleLangue(eLangue langue_, UniChemin dossierLangue)
    : langue(langue_), emplacement(langue_, std::move(dossierLangue))
{
    guidesModule = std::make_unique<GuidesModule>(langue, emplacement.DonneCheminDeBaseLangue(), &emplacement);
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// declares; destroying them needs the complete types included above.
ModuleLangue::~ModuleLangue() = default;

// Only builds the path and does not look whether the file exists: with folder /opt/LingFR, the
// name "phonetique.fr.qph" gives /opt/LingFR/phonetique.fr.qph. An unknown folder gives an empty
// path, not a bare file name that would be looked up in the current directory.
UniChemin ModuleLangue::CheminFichier(std::u16string_view nom) const
{
    // The cast is needed because the accessor is not const, though it only returns a copy of the
    // folder. Adding the name below changes that copy, not the module's own folder.
    UniChemin dossier = const_cast<EmplacementModule &>(emplacement).DonneCheminDeBaseLangue();
    if (dossier.EstVide())
        return UniChemin();
    return dossier.AjouteComposantChemin(UniChemin(nom));
}

// The grammar's counts open on their own: without them the reading choice
// keeps its context rules, never a reason to refuse the module.
void ModuleLangue::OuvreSequences(Donnees &d, UniChemin const &dossier)
{
    UniChemin const chemin = UniChemin(dossier).AjouteComposantChemin(UniChemin(std::u16string_view(u"sequences.fr.qsc")));
    try {
        // If the constructor throws, the member has not been assigned and stays null, so the
        // handler has nothing to undo.
        d.sequences = std::make_unique<lexique::SequencesCategories>(chemin);
        // A file can be readable and still belong to another language. Its counts are then dropped
        // and a reason is recorded by hand, since no exception was thrown.
        if (d.sequences->Langue() != "fr") {
            d.sequences.reset();
            d.raisonSequences = UniChaine(std::u16string(chemin) + u" : file of another language");
        }
    } catch (nbk::exceptions::Exception const &e) {
        d.raisonSequences = UniChaine(std::u16string(chemin) + u" : " + std::u16string(e.MessageComplet()));
    }
    // Both ways of failing meet here for a single warning. The reason is also kept in the record,
    // because VerifieDonnees reports it again.
    if (!d.raisonSequences.EstVide())
        qCWarning(lcModuleLangue).noquote() << "Language module fr without category sequences:"
                                            << QString(d.raisonSequences);
}

// The first caller does the work while concurrent callers wait on the flag; later calls only read.
// Nothing run inside the lambda may call Ouvre again, directly or through DonneLexique or
// DonneDicos, since re-entering the same once_flag would deadlock.
ModuleLangue::Donnees const &ModuleLangue::Ouvre()
{
    std::call_once(ouverture, [this] {
        // The record is filled in a local and published at the end, so a half-filled one is never
        // visible through the member.
        auto ouvertes = std::make_unique<Donnees>();
        // Declared outside the try so that the handler can name the file being opened when the
        // failure came. It is still empty if the folder itself is unknown, and the reason then
        // starts with " : ".
        UniChemin chemin;
        try {
            UniChemin const dossier = emplacement.DonneCheminDeBaseLangue();
            // Thrown so that an unknown folder ends in the same handler, with the same blank
            // record and log line, as an unreadable file.
            if (dossier.EstVide())
                throw nbk::exceptions::OuvertureEchouee(UniChaine(u"dossier de la langue introuvable"));
            // The one way a language folder is opened, so that the module's near
            // words are those of every other search of the folder.
            ouvertes->recherche = recherche::RechercheDicoLexique::OuvreDossierLangue(dossier, langue, &chemin);
            // Each dictionary work opens on its own: a missing one is reported,
            // never a reason to refuse the module.
            ouvertes->dicos = std::make_unique<DonneesDicosModule>(langue, dossier, &ouvertes->recherche->Lexique());
            // One line for each work that could not be opened. These are warnings only; the module
            // goes on without those works.
            for (UniChaine const &ligne : ouvertes->dicos->Rapport())
                qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                    << "without dictionary data:" << QString(ligne);
            // The callback below captures this raw pointer. It stays valid when the record moves
            // into the member, because moving a unique_ptr does not move its object, but it ends
            // with the module: the search must not run inverse translations after that.
            DonneesDicosModule const *dicos = ouvertes->dicos.get();
            // The module's translations lead to the other language: the French module registers
            // its inverse lookup under the English dictionary's identifier, and the English module
            // under the French one.
            eLangue const autre = langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
            ouvertes->recherche->MetsTraductionsInverses(
                InfoMotLexique::IdentDico(autre), [dicos](uint32_t no) { return dicos->EntreesAyantCommeTraduction(no); });
            // The rhymes of the advanced search's results compare their sounds
            // as the language's rhymes list does.
            if (auto const &phonetique = DonneFabriquesLangue().phonetique)
                ouvertes->recherche->MetsClassesRimes(&phonetique().rimes);
            // Their transcriptions are the module's pronunciations, opened with
            // the first query that shows one.
            ouvertes->recherche->MetsPrononciations(
                [this](ContextePerso const &contexte, uint32_t noMot, uint32_t indiceForme) {
                    std::vector<std::u16string> transcriptions;
                    PrononciationsLexique const *prononciations = DonnePrononciations();
                    // The lookup takes the form's index as one byte. Without this test index 256
                    // would be cut to 0 and show the pronunciations of the first form; it now
                    // gives an empty list.
                    if (prononciations == nullptr || indiceForme > 0xFF)
                        return transcriptions;
                    // The transcription is moved out because only the text is wanted; the rest of
                    // each pronunciation is dropped.
                    for (Prononciation &p : prononciations->DeForme(contexte, noMot, uint8_t(indiceForme)))
                        transcriptions.push_back(std::move(p.transcription));
                    return transcriptions;
                });
            // Comes last and catches the reader's exceptions itself, so a bad sequences file does
            // not reach the handler below and throw away the lexicon.
            if (langue == eLangue::Francais)
                OuvreSequences(*ouvertes, dossier);
        } catch (nbk::exceptions::Exception const &e) {
            // Starting again from a blank record discards whatever had opened before the failure.
            // The accessors then answer null together, not a mixture of usable and missing parts.
            ouvertes = std::make_unique<Donnees>();
            ouvertes->raison = UniChaine(std::u16string(chemin) + u" : " + std::u16string(e.MessageComplet()));
            qCWarning(lcModuleLangue).noquote()
                << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                << "without its data:" << QString(ouvertes->raison);
        }
        // Done after a failure too: donnees is then never null when the flag is set, which the
        // dereference below relies on.
        donnees = std::move(ouvertes);
    });
    return *donnees;
}

// The pointer belongs to the search inside the record, so it must not be kept longer than the
// module.
lexique::Lexique const *ModuleLangue::DonneLexique()
{
    Donnees const &d = Ouvre();
    return d.recherche ? &d.recherche->Lexique() : nullptr;
}

modules::VariantesLexique const *ModuleLangue::DonneVariantes()
{
    // Uses its own flag and opens the lexicon from inside it. That nesting works only in this
    // direction: the opening of the data must not ask for the variants. Without a lexicon the
    // result stays null for good.
    std::call_once(creationVariantes, [this] {
        if (lexique::Lexique const *l = DonneLexique())
            variantes = std::make_unique<modules::VariantesLexique>(langue, *l);
    });
    return variantes.get();
}

std::shared_ptr<rdico::InterfaceRechercheDico> ModuleLangue::DonneRecherche()
{
    // Returns a shared reference, so a context that holds the search keeps the lexicon mapped even
    // if the module lets go of it.
    return Ouvre().recherche;
}

typInfoErreurMatriceCout const *ModuleLangue::DonneMatricesCout()
{
    // The matrices belong to the search; a null result can mean that the data failed to open.
    Donnees const &d = Ouvre();
    return d.recherche ? d.recherche->MatricesCout() : nullptr;
}

TransitionsErreursLexicales const *ModuleLangue::DonneTransitions()
{
    Donnees const &d = Ouvre();
    return d.recherche ? d.recherche->Transitions() : nullptr;
}

UniChaine ModuleLangue::RaisonEchecDonnees()
{
    // Asking for the reason opens the data if that has not happened yet, so the answer always
    // describes a finished opening.
    return Ouvre().raison;
}

DonneesDicosModule const *ModuleLangue::DonneDicos()
{
    // Null exactly when the core data failed to open. A single missing work leaves this object in
    // place, and only the accessor of that work answers null.
    return Ouvre().dicos.get();
}

multilingue::DonneesDefinitionsMLCommun *ModuleLangue::DonneDefinitions()
{
    // Two levels can be missing: the whole dictionary data, tested here, or this one work, whose
    // own accessor then decides the result. The synonyms and the word senses below follow the same
    // pattern.
    DonneesDicosModule const *d = DonneDicos();
    return d ? d->Definitions() : nullptr;
}

DonneesSynonymes const *ModuleLangue::DonneDonneesSynonymes()
{
    DonneesDicosModule const *d = DonneDicos();
    return d ? d->Synonymes() : nullptr;
}

lexique::SequencesCategories const *ModuleLangue::DonneSequencesCategories()
{
    // Null for English, whose opening does not look for such a file, and for French when the file
    // was refused.
    return Ouvre().sequences.get();
}

DonneesMotNoSens const *ModuleLangue::DonneDonneesMotNoSens()
{
    DonneesDicosModule const *d = DonneDicos();
    return d ? d->MotsSens() : nullptr;
}

// Returns a reference, so callers have no null to test: without dictionary data they get the
// shared neutral instance.
ServicesTraduction &ModuleLangue::DonneServicesTraduction()
{
    Donnees const &d = Ouvre();
    if (d.dicos)
        return *d.dicos;
    return ServicesTraductionNeutres::Instance();
}

void ModuleLangue::InitialiseContextePerso(ContextePerso &, bool) {}

// The data are opened as soon as the module is accepted, so that they are only
// read afterwards, from any thread.
void ModuleLangue::Initialise(ContextePerso &, bool)
{
    // The outcome is ignored here on purpose of order only: a failure is already logged and
    // recorded, and VerifieDonnees is what turns it into a refusal.
    Ouvre();
    // The guides' articles are read from the language's archive.
    UniChemin const guides = DonneCheminGuides();
    // The existence test comes first so that a folder without the archive is passed over quietly,
    // without an attempt to mount it.
    if (!guides.EstVide() && QFile::exists(static_cast<QString>(guides.DonneChaineEnAjoutantComposantChemin(
                                 UniChemin(u"Guides.psi", -1))))) {
        try {
            ArborescenceGuide::MonteRepertoireArticles(guides);
        } catch (nbk::exceptions::Exception const &) {
            // Logged by the archive's reader: the guides stay without articles.
        }
    }
}

void ModuleLangue::PreChargement(ContextePerso const &)
{
    Ouvre();
}

// Settings are added only when the context has none for this language, so those already there are
// kept. The search is left out when the lexicon did not open. What is moved into the context's
// manager is a local copy of the shared pointer; the module keeps its own.
void ModuleLangue::PrendsContextePerso(ContextePerso &contexte)
{
    if (contexte.DonneReglages(langue) == nullptr)
        contexte.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(langue), true);
    if (auto r = DonneRecherche())
        contexte.DonneGestionnaireRechercheDico().Ajoute(std::move(r));
}

// The lexicon alone decides between acceptance and refusal; missing dictionary works, search index
// or sequences only produce warnings. The error code is written on refusal and left untouched on
// success.
bool ModuleLangue::VerifieDonnees(ContextePerso &, libparlance::ErreurChargement &erreur)
{
    // This test also covers the unguarded uses of DonneDicos and recherche below: the record holds
    // them together or not at all.
    if (DonneLexique() != nullptr) {
        // The dictionary files were checked when they opened (their keyed
        // indexes, code tables and languages); those that failed are logged.
        for (UniChaine const &ligne : DonneDicos()->Rapport())
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "data check:" << QString(ligne);
        // Without its index the advanced search still answers the criterion
        // "Mot" over the lexicon's automaton; the other criteria select nothing.
        if (UniChaine const &raison = Ouvre().recherche->RaisonIndex(); !raison.EstVide())
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "data check: advanced search by word forms only:" << QString(raison);
        // Empty for English, so the fixed "fr" in the message is accurate.
        if (!Ouvre().raisonSequences.EstVide())
            qCWarning(lcModuleLangue).noquote()
                << "Language module fr data check: without category sequences, reading choice by frequencies off:"
                << QString(Ouvre().raisonSequences);
        return true;
    }
    erreur = libparlance::kErreurModuleRefuse;
    return false;
}

// The data are mapped read-only and never change under a running process: a
// refresh has nothing to reread.
void ModuleLangue::RechargeFichiersSurDisque() {}

void ModuleLangue::Finalise() {}

void ModuleLangue::FinaliseFermetureInterface() {}

// The guides archive (Guides.psi) and its index lie in the language's folder.
UniChemin ModuleLangue::DonneCheminGuides()
{
    // The whole language folder serves as the guides' folder; Initialise looks in it for the
    // archive before mounting it.
    return emplacement.DonneCheminDeBaseLangue();
}

ArborescenceGuide *ModuleLangue::DonneArborescenceGuide()
{
    return guidesModule->Arbre();
}

RechercheGuidesPropositions *ModuleLangue::DonneRechercheGuidesPropositions()
{
    return guidesModule->Recherche();
}

void ModuleLangue::RemplisMarque(ContextePerso const &contexte, XMLGenerateurOuvrageImpl::Marque &marque,
                                 uint16_t code)
{
    // The base goes first so that the module's own table has the last word. A number absent from
    // that table keeps what the base filled in; in the opposite order the base could overwrite the
    // language's mark.
    LibparlanceAbs::RemplisMarque(contexte, marque, code);
    guidesModule->RemplisMarque(marque, code);
}

UniChemin ModuleLangue::DonneCheminRessourcesGuides()
{
    return UniChemin();
}

UniChemin ModuleLangue::DonneCheminRessources()
{
    // The path is not checked, so it can name a folder that does not exist.
    return CheminFichier(u"Ressources");
}

std::shared_ptr<rdico::CompareInfoFormeDico> ModuleLangue::CreeComparateurInfoFormeDico(
    ContextePerso const &contexte, rdico::CompareInfoFormeDico const &parent)
{
    return std::make_shared<recherche::ComparateurFormesLexique>(contexte, parent);
}

AnalyseurAbs *ModuleLangue::CreeAnalyseur(ContextePerso const &contexte)
{
    return CreeAnalyseurLexique(contexte, *this);
}

InterfaceRovavoImpl *ModuleLangue::CreeInterfaceRovavo(ContextePerso const &contexte, InterfaceRovavoML *proprietaire)
{
    // Each call makes a new object and the module keeps no pointer to it.
    return new InterfaceRovavoLexique(contexte, proprietaire, langue, this);
}

// The file is read into a local and reaches the member only after its language has been checked,
// so callers get a file of the right language or null.
phonetique::FichierPhonetique const *ModuleLangue::DonneFichierPhonetique()
{
    std::call_once(ouverturePhonetique, [this] {
        std::u16string const nom = langue == eLangue::Francais ? u"phonetique.fr.qph" : u"phonetique.en.qph";
        UniChemin const chemin = CheminFichier(nom);
        try {
            auto fichier = std::make_unique<phonetique::FichierPhonetique>(chemin);
            // The file's language code is 1 for French and 2 for English. An English module that
            // finds code 1 compares 1 with 2, logs the mismatch and drops the reader.
            if (fichier->Langue() != (langue == eLangue::Francais ? 1 : 2)) {
                qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                    << "phonetic file of another language, phonetic search off:"
                                                    << QString(chemin);
                // Leaving the lambda normally still completes the flag: the refusal is final and
                // the file is not read again at the next call.
                return;
            }
            fichierPhonetique = std::move(fichier);
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without phonetic file, phonetic search off:" << QString(chemin)
                                                << QString(UniChaine(e.MessageComplet()));
        }
    });
    return fichierPhonetique.get();
}

// Reached from the callback that Ouvre gives the search, so it must not depend on the data being
// opened: it needs only the folder path and a flag of its own.
PrononciationsLexique const *ModuleLangue::DonnePrononciations()
{
    std::call_once(ouverturePrononciations, [this] {
        UniChemin const chemin = CheminFichier(langue == eLangue::Francais ? u"Merlace.11.psi" : u"Merlace.11.EN.psi");
        try {
            prononciations = std::make_unique<PrononciationsLexique>(chemin);
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without phonetic index, pronunciations off:" << QString(chemin)
                                                << QString(UniChaine(e.MessageComplet()));
        }
    });
    return prononciations.get();
}

DonneesHomophones const *ModuleLangue::DonneHomophones()
{
    // The reader's exception is the only failure test here: a missing file and a damaged one both
    // end in the warning, with a null result afterwards.
    std::call_once(ouvertureHomophones, [this] {
        UniChemin const chemin =
            CheminFichier(langue == eLangue::Francais ? u"Merlace.26.FR.psi" : u"Merlace.26.EN.psi");
        try {
            homophones = std::make_unique<DonneesHomophones>(UniChaine(chemin));
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without homophones file, homophones off:" << QString(chemin)
                                                << QString(UniChaine(e.MessageComplet()));
        }
    });
    return homophones.get();
}

ResumesDicosModule *ModuleLangue::DonneResumesDicos()
{
    std::call_once(ouvertureResumes, [this] {
        // The name is the same for both languages; the language folder alone tells the two files
        // apart.
        UniChemin const chemin = CheminFichier(u"Merlace.08.psi");
        try {
            resumesDicos = std::make_unique<ResumesDicosModule>(chemin);
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without summaries file, summaries off:" << QString(chemin)
                                                << QString(UniChaine(e.MessageComplet()));
        }
    });
    return resumesDicos.get();
}

namespace {

// A reader of one of the module's optional data files: none when the file is
// absent (the usual case: no such data is installed) or refused.
template <typename Lecteur, typename Ouvre>
std::unique_ptr<Lecteur> OuvreFacultatif(UniChemin const &chemin, eLangue langue, char const *quoi, Ouvre ouvre)
{
    char const *code = langue == eLangue::Francais ? "fr" : "en";
    // An absent file is an ordinary case, logged at information level, while a file that exists
    // but cannot be read gets a warning. An empty path, given when the folder is unknown, counts
    // as absent.
    if (!QFile::exists(QString(chemin))) {
        qCInfo(lcModuleLangue).noquote() << "Language module" << code << "without" << quoi << QString(chemin);
        return nullptr;
    }
    try {
        // The caller's function builds the reader, since the constructors take different
        // arguments. Only the library's exceptions become null; others pass through to the caller.
        return ouvre(chemin);
    } catch (nbk::exceptions::Exception const &e) {
        qCWarning(lcModuleLangue).noquote() << "Language module" << code << "refuses its" << quoi << QString(chemin)
                                            << QString(UniChaine(e.MessageComplet()));
    }
    return nullptr;
}

} // namespace

diacro::DicoDiacro *ModuleLangue::DonneDicoDiacro()
{
    std::call_once(ouvertureDicoDiacro, [this] {
        // Copied into a local so that the opening function can capture it by value and pick the
        // dictionary's language without needing the module.
        bool const francais = langue == eLangue::Francais;
        dicoDiacro = OuvreFacultatif<diacro::DicoDiacro>(
            CheminFichier(francais ? u"Merlace.02.psi" : u"Merlace.02.EN.psi"), langue, "etymology dictionary",
            [francais](UniChemin const &chemin) {
                return std::make_unique<diacro::DicoDiacro>(
                    chemin, francais ? diacro::eLangueDiacroFrancais : diacro::eLangueDiacroAnglais);
            });
    });
    return dicoDiacro.get();
}

DicoHistorique const *ModuleLangue::DonneDicoHistorique()
{
    std::call_once(ouvertureDicoHistorique, [this] {
        // One file name serves both languages here, unlike the etymology dictionary above.
        dicoHistorique = OuvreFacultatif<DicoHistorique>(
            CheminFichier(DicoHistorique::kNomFichier), langue, "historical dictionary",
            [](UniChemin const &chemin) { return std::make_unique<DicoHistorique>(chemin, false); });
    });
    return dicoHistorique.get();
}

// Without a phonetic factory for the language the result is null, and stays null even if a factory
// is registered later, because the flag has been used.
dicophono::UtilitairePhonetique *ModuleLangue::DonneServicesPhonetiques()
{
    std::call_once(creationServicesPhonetiques, [this] {
        if (FabriquesLangue const &f = DonneFabriquesLangue(); f.phonetique) {
            servicesPhonetiques = std::make_unique<UtilitairePhonetiqueModule>(*this, f.phonetique());
        }
    });
    return servicesPhonetiques.get();
}

// Two things can leave the result null: no phonetic row for the language, which is silent, or
// generation data that cannot be read, which is logged. The file name comes from that row, not
// from a choice made here.
std::shared_ptr<rdicophon::GenerateurPhonetique> ModuleLangue::DonneGenerateurPhonetique()
{
    std::call_once(creationGenerateurPhonetique, [this] {
        FabriquesLangue const &f = DonneFabriquesLangue();
        if (!f.phonetique)
            return;
        LanguePhonetique const &phonetique = f.phonetique();
        UniChemin const chemin = CheminFichier(phonetique.fichierGeneration);
        try {
            auto tampon = std::make_unique<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(UniChaine(chemin)));
            auto donnees = std::make_unique<rdicophon::DonneesGenerationPhonetique>(tampon.release());
            generateurPhonetique = std::make_shared<GenerateurPhonetiqueModule>(std::move(donnees), phonetique);
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without generation data, pronunciation guessing off:"
                                                << QString(chemin) << QString(UniChaine(e.MessageComplet()));
        }
    });
    return generateurPhonetique;
}

// Has no state of its own: the syllabation belongs to the phonetic services, so it exists only
// when they do.
dicophono::Syllabation *ModuleLangue::DonneSyllabation()
{
    dicophono::UtilitairePhonetique *services = DonneServicesPhonetiques();
    return services ? services->DonneSyllabation() : nullptr;
}

dicophono::IndexDicoPhonetique const *ModuleLangue::DonneIndexDicoPhonetique()
{
    std::call_once(ouvertureIndexDicoPhonetique, [this] {
        // The same file that DonnePrononciations reads, opened here through a separate reader.
        // Each has its own flag, so one can fail without affecting the other.
        UniChemin const chemin = CheminFichier(langue == eLangue::Francais ? u"Merlace.11.psi" : u"Merlace.11.EN.psi");
        try {
            // The services are created first if needed, under another flag. They may be null for a
            // language without phonetics, and are passed on as they are.
            indexDicoPhonetique = std::make_unique<IndexDicoPhonetiqueModule>(chemin, DonneServicesPhonetiques());
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without phonetic index, its display off:" << QString(chemin)
                                                << QString(UniChaine(e.MessageComplet()));
        }
    });
    return indexDicoPhonetique.get();
}

// Works from where the loader found the code, not from a setting. For an address inside
// /opt/LingFR/Bin64/plugin.so the first removal leaves /opt/LingFR/Bin64 and the second
// /opt/LingFR.
UniChemin DossierLangueDuModule(void const *adresse)
{
    Dl_info info{};
    // dladdr returns 0 when the address lies in no loaded object; the empty path given back then
    // makes Ouvre fail with its unknown-folder reason.
    if (dladdr(adresse, &info) == 0 || info.dli_fname == nullptr)
        return UniChemin();
    return UniChemin(info.dli_fname, UniChaine::kCodageUTF8)
        .DonneChaineEnEnlevantDernierComposantChemin()
        .DonneChaineEnEnlevantDernierComposantChemin();
}

FabriquesLangue &DonneFabriquesLangue()
{
    // A local static is built at the first call, so code running during static initialisation can
    // fill the table whatever the order of the source files. The language's initialisation is
    // thread-protected, but later writes through the reference are not: fill it before other
    // threads read it.
    static FabriquesLangue fabriques;
    return fabriques;
}

void ModuleLangue::AjouteStructuresDicosPerso(rdico::StructuresDicosPerso &structures)
{
    FabriquesLangue const &f = DonneFabriquesLangue();
    // A language without a personal dictionary description adds nothing and leaves the structures
    // as they were.
    if (f.dicoPerso)
        f.dicoPerso().AjouteStructures(structures);
}

std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> ModuleLangue::CreeInfoFormeCanoniqueDicoPerso()
{
    FabriquesLangue const &f = DonneFabriquesLangue();
    // Null tells the caller that the language has no description from which to build an entry.
    if (!f.dicoPerso)
        return nullptr;
    return std::make_shared<EntreeDicoPerso>(f.dicoPerso(), this);
}

std::shared_ptr<rdico::InfoFormeDicoPerso> ModuleLangue::CreeInfoFormeDicoPerso()
{
    // The first argument is a bit mask with one bit for the language: a language whose value is 1
    // gives 2, and one whose value is 3 gives 8. The remaining fields start empty or at zero.
    return std::make_shared<InfoFormeDicoPersoModule>(uint32_t(1) << static_cast<uint32_t>(langue), 0, nbk::ChaineN(),
                                                      0, 0, 0, 0);
}

std::shared_ptr<rdico::InfoFormeDico>
ModuleLangue::CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree,
                                nbk::ChaineN const &forme)
{
    // The null last argument marks a form made without a given inflection; the method below builds
    // the same object with one.
    return std::make_shared<FormeDicoPersoModule>(entree, forme, langue, nullptr);
}

std::shared_ptr<rdico::InfoFormeDico>
ModuleLangue::CreeInfoFormeDicoPourFlexion(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree,
                                           nbk::ChaineN const &forme, rdico::InfoFormeFlechieDicoPerso const *flexion)
{
    return std::make_shared<FormeDicoPersoModule>(entree, forme, langue, flexion);
}

nbk::RecuperationForme ModuleLangue::DonneRecuperation()
{
    Donnees const &d = Ouvre();
    // Taken from the main search, so near words of personal dictionaries and glossaries use the
    // same function as the lexicon. It is null when the data did not open.
    return d.recherche ? d.recherche->DonneFonctionRecuperation() : nullptr;
}

nbk::ChaineN ModuleLangue::DonneDefinitionGenerique(nbk::ChaineN const &forme)
{
    FabriquesLangue const &f = DonneFabriquesLangue();
    // Without a description the form itself is returned, so the caller still has a text to show.
    return f.dicoPerso ? f.dicoPerso().DefinitionGenerique(forme) : forme;
}

std::unique_ptr<rdico::RechercheDicoGlossairePourLangue> ModuleLangue::DonneRechercheGlossairePourLangue()
{
    return std::make_unique<RechercheGlossaireModule>(langue, DonneRecuperation());
}

// ---- Combinations ----

CtrlCombi const *ModuleLangue::DonneCtrlCombi()
{
    std::call_once(ouvertureCombi, [this] {
        char const *const nom = langue == eLangue::Francais ? "fr" : "en";
        combinaisons::LangueCombi const *contenu = combinaisons::DonneLangueCombi();
        UniChemin const dossier = emplacement.DonneCheminDeBaseLangue();
        QString const rep = QString(dossier) + QStringLiteral("/Combi");
        // The empty-folder test has to come before the directory test: with an empty folder rep is
        // "/Combi", which would be looked up at the root of the file system.
        if (contenu == nullptr || dossier.EstVide() || !QFileInfo(rep).isDir()) {
            qCWarning(lcModuleLangue).noquote() << "Language module" << nom << "without combinations: no folder" << rep;
            return;
        }
        ctrlCombi.reset(CtrlCombiPub::CreeInstance(new combinaisons::AssistantCombiModule(*contenu, dossier)));
        auto const *ctrl = static_cast<CtrlCombi const *>(ctrlCombi.get());
        // A controller that read no combinations is logged but kept, so callers can receive one
        // that is not null and has nothing to offer.
        if (ctrl->DonneNbCombisDonnees() == 0)
            qCWarning(lcModuleLangue).noquote() << "Language module" << nom << "combinations unreadable in" << rep;
    });
    return static_cast<CtrlCombi const *>(ctrlCombi.get());
}

// French does not consult the context. For English the region's text is searched for fragments:
// "en_CA" gives "canada", "en_GB" gives "uk", and "en_US", an empty text or an unknown region
// gives "usa".
nbk::ChaineN ModuleLangue::DonneRegionGraphies(ContextePerso const &contexte)
{
    if (langue == eLangue::Francais)
        return nbk::ChaineN(u"trad");
    // The English variety follows the region the context's settings give English.
    std::u16string const region = contexte.DonnePrefs().DonneRegionPourRA(eLangue::Anglais).Texte();
    // The search is case-sensitive and matches anywhere in the text. The fragments "anada" and
    // "ritain" leave out the first letter so that "Canada" and "canada" both match.
    auto contient = [&](std::u16string_view mot) { return region.find(mot) != std::u16string::npos; };
    // Tested first, so a text that holds both a Canadian and a British fragment is taken as
    // Canadian.
    if (contient(u"CA") || contient(u"anada"))
        return nbk::ChaineN(u"canada");
    if (contient(u"GB") || contient(u"UK") || contient(u"uk") || contient(u"ritain"))
        return nbk::ChaineN(u"uk");
    return nbk::ChaineN(u"usa");
}

defloc::IndexDefLoc const *ModuleLangue::DonneIndexDefLoc()
{
    std::call_once(ouvertureIndexDefLoc, [this] {
        UniChemin const &nom = langue == eLangue::Francais ? kNomDicoIndexDefEtLoc : kNomDicoIndexDefEtLocAnglais;
        UniChemin const chemin = CheminFichier(nom.Texte());
        lexique::Lexique const *lex = DonneLexique();
        // The index is checked against the number of lexicon entries, so it cannot be opened
        // without them. No message is needed here: the failed opening of the lexicon has already
        // been logged.
        if (lex == nullptr)
            return;
        try {
            indexDefLoc = defloc::IndexDefLoc::Ouvre(chemin, lex->NbEntrees());
            // The index is already in the member when its language is compared, with 1 for French
            // and 2 for English. Throwing sends a mismatch to the handler, whose reset removes the
            // index before a caller can receive it.
            if (indexDefLoc->Langue() != (langue == eLangue::Francais ? 1 : 2))
                throw nbk::exceptions::TableNonValide(UniChaine(u"index d'une autre langue"));
        } catch (nbk::exceptions::Exception const &e) {
            indexDefLoc.reset();
            qCWarning(lcModuleLangue).noquote() << "Language module" << (langue == eLangue::Francais ? "fr" : "en")
                                                << "without index of definitions and locutions:" << QString(chemin)
                                                << QString(UniChaine(e.MessageComplet()));
        }
    });
    return indexDefLoc.get();
}

} // namespace modules
