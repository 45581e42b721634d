/*
 * Presents the files of a folder and its subfolders to the corrector as a sorted list of
 * documents, and follows what happens to them on disk. EtablisLien settles the folder, starts the
 * watchers, loads the exclusion filter and makes the first exploration. Later notifications only
 * queue additions and removals; RafraichisZonesDeTexte applies them, so document indexes hold
 * between two refreshes. The list gives the order and the map finds a document by absolute path;
 * both share ownership of the zones and must be reindexed together after each change.
 * TermineCorrection drops the watchers, then the documents.
 */
#include "Quorvel/corrector/TexteurMultiDocument.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QCollator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QLoggingCategory>
#include <QSet>
#include <QTextEdit>
#include <QThread>
#include <QUrl>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/ZoneMultiDocument.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/DEditeurCodeSource.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappgui/gui/DMenu.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/ImageCommune.h"

Q_LOGGING_CATEGORY(lcTexteurMultiDocument, "quorvel.multidoc.agent")

namespace {

// This hook and the two below are shared by every agent of the process. Each starts empty, and its
// caller tests it before the call, because calling an empty std::function throws.
TexteurMultiDocument::ChoixDossier &ChoixDossierMultiDoc()
{
    static TexteurMultiDocument::ChoixDossier choix;
    return choix;
}

TexteurMultiDocument::DialogueFiltre &DialogueFiltreMultiDoc()
{
    static TexteurMultiDocument::DialogueFiltre dialogue;
    return dialogue;
}

TexteurMultiDocument::QuestionRecharge &QuestionRechargeMultiDoc()
{
    static TexteurMultiDocument::QuestionRecharge question;
    return question;
}

std::optional<QString> ChoisisDossierParDialogue()
{
    QFileDialog dialogue(nullptr, QString(DMenu::DonneChaine(DMenu::kSelectionnerDossier)), QDir::homePath());
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly, true);
    // The selection is tested too, since first() on an empty list is not allowed.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogue.selectedFiles().first();
}

// Asks through the alerts whether the outside change replaces the user's.
bool DemandeRechargeParAlerte(QString const &fichier)
{
    QString message = TraduisTexteQuorvel("Le fichier « {1} » a été modifié en dehors de Quorvel.");
    message.replace(QStringLiteral("{1}"), QFileInfo(fichier).fileName());
    DAlerteInfo const alerte(DAlerteInfo::kQuestion, UniChaine(message),
                             TraduisTexteQuorvel("Recharger le fichier depuis le disque ? Vos modifications non "
                                                 "enregistrées seront perdues."),
                             UniChaine());
    // Only an explicit yes reloads; any other answer keeps the user's text.
    return DAlerte(nullptr, alerte, DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonNon,
                   DDialogue::kBoutonNon)
           == DDialogue::kBoutonOui;
}

// The sort key of a document: its file name, read as a URL's last segment.
QString CleTri(QString const &chemin) { return QUrl::fromLocalFile(chemin).fileName(QUrl::FullyDecoded); }

// The collation of the user's language. The C locale compares code points,
// which puts every capital before "a": a person's order is wanted, so it
// collates as English. A collator of its own for each sort, since the sort
// may run on a worker thread.
QCollator CollationNoms()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collation(locale);
    // Digits compare as characters, not as numbers: "doc10" comes before "doc2".
    collation.setNumericMode(false);
    return collation;
}

void TrieParNom(QStringList &chemins)
{
    // The keys are worked out once per path here, rather than twice in each comparison of the
    // sort.
    std::vector<std::pair<QString, QString>> cles;
    cles.reserve(static_cast<std::size_t>(chemins.size()));
    for (QString const &chemin : chemins)
        cles.emplace_back(CleTri(chemin), chemin);
    QCollator const collation = CollationNoms();
    std::sort(cles.begin(), cles.end(),
              [&collation](auto const &a, auto const &b) { return collation.compare(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < chemins.size(); ++i)
        chemins[i] = cles[static_cast<std::size_t>(i)].second;
}

QString CheminAbsolu(QString const &chemin) { return QFileInfo(chemin).absoluteFilePath(); }

} // namespace

void TexteurMultiDocument::MetsChoixDossier(ChoixDossier choix) { ChoixDossierMultiDoc() = std::move(choix); }

void TexteurMultiDocument::MetsDialogueFiltre(DialogueFiltre dialogue)
{
    DialogueFiltreMultiDoc() = std::move(dialogue);
}

void TexteurMultiDocument::MetsQuestionRecharge(QuestionRecharge question)
{
    QuestionRechargeMultiDoc() = std::move(question);
}

void TexteurMultiDocument::InscrisFabrique()
{
    Appli::InscrisFabriqueAgent(UniChaine(kIdDocument), [](InfosInterfaceTexteur const &infos) {
        return std::unique_ptr<InterfaceQuorvelAgentTexteur>(
            std::make_unique<TexteurMultiDocument>(UniChaine(kIdDocument), infos.texteSource));
    });
}

// Touches no file: an empty path is allowed, and EtablisLien then asks for the folder.
TexteurMultiDocument::TexteurMultiDocument(UniChaine const &identifiant, UniChaine const &chemin)
    : InterfaceTexteur(identifiant), InterfaceAgentTexteur(identifiant), AgentTexteurQuorvelEtendu(identifiant),
      texteDossier(chemin), dossier(chemin),
      extensionsConnues{QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("html"), QStringLiteral("srt")},
      editeur(std::make_unique<DEditeurCodeSource>())
{
    connect(this, &TexteurMultiDocument::SignalSelectionneIntervalle, editeur.get(),
            &DEditeurCodeSource::PriseSelectionneIntervalle);
}

// Ending here releases the editor's document while the editor and the zones still exist.
TexteurMultiDocument::~TexteurMultiDocument() { TermineCorrection(); }

// ---- Link and exploration ----

bool TexteurMultiDocument::EtablisLien(UniChaine const &, UniChaine const &, int)
{
    // A cancelled choice leaves texteDossier empty, so the next call asks again.
    if (texteDossier.EstVide()) {
        std::optional<QString> const choisi = ChoixDossierMultiDoc() ? ChoixDossierMultiDoc()()
                                                                     : ChoisisDossierParDialogue();
        if (!choisi || choisi->isEmpty())
            return false;
        // Without the exclusion dialog the folder's stored filter is used as it stands.
        if (DialogueFiltreMultiDoc())
            DialogueFiltreMultiDoc()(*choisi);
        texteDossier = UniChaine(QDir::toNativeSeparators(*choisi));
        dossier = UniChemin(texteDossier);
    }
    QDir const racine{QString(dossier)};
    // Hidden and system entries count as content, so a folder holding only hidden files passes
    // this test even though ExploreDossier, which does not ask for hidden entries, finds no
    // document in it.
    if (!racine.exists()
        || racine.isEmpty(QDir::Dirs | QDir::Files | QDir::Drives | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return false;

    // The watchers must exist before the exploration, which hands them the folders and files it
    // finds; Surveille ignores a null watcher without a word.
    surveillantDossiers = std::make_unique<QFileSystemWatcher>();
    surveillantFichiers = std::make_unique<QFileSystemWatcher>();
    SurveilleDossiers({racine.absolutePath()});
    connect(surveillantDossiers.get(), &QFileSystemWatcher::directoryChanged, this,
            &TexteurMultiDocument::PriseDossierChangay);
    connect(surveillantFichiers.get(), &QFileSystemWatcher::fileChanged, this,
            &TexteurMultiDocument::PriseFichierChangay);

    // Loaded before the exploration, because the first documents are accepted or refused against
    // this filter as they are added.
    ChargeFiltreDuDossier();
    ExploreDossier(racine, true);
    RoutinesQuorvelQt::AjouteAuElementRecent(dossier);
    return true;
}

void TexteurMultiDocument::SurveilleDossiers(QStringList const &dossiers)
{
    Surveille(surveillantDossiers.get(), dossiers);
}

void TexteurMultiDocument::SurveilleFichiers(QStringList const &fichiers)
{
    Surveille(surveillantFichiers.get(), fichiers);
}

// A path the watcher did not take, that it does not watch already and that
// still exists, was refused by the system (its per-user watch limit): the
// correction goes on without it, and says so once.
void TexteurMultiDocument::Surveille(QFileSystemWatcher *surveillant, QStringList const &chemins)
{
    if (surveillant == nullptr || chemins.isEmpty())
        return;
    QStringList const refuses = surveillant->addPaths(chemins);
    if (refuses.isEmpty() || surveillanceRefuseeSignalee)
        return;
    // addPaths also gives back paths that are merely watched already or gone. If it returns three
    // paths, one already followed, one deleted and one still on disk, only the last counts as
    // refused. The flag is common to both watchers, so one warning serves for the two.
    QStringList const dejaSuivis = surveillant->files() + surveillant->directories();
    QSet<QString> const suivis(dejaSuivis.cbegin(), dejaSuivis.cend());
    qsizetype const nombre = std::count_if(refuses.cbegin(), refuses.cend(), [&suivis](QString const &chemin) {
        return !suivis.contains(chemin) && QFileInfo::exists(chemin);
    });
    if (nombre > 0) {
        surveillanceRefuseeSignalee = true;
        qCWarning(lcTexteurMultiDocument).noquote()
            << "the system refused to watch" << nombre << "paths (watch limit?); changes there are not followed";
    }
}

// Lists the folder with its subfolders and queues the differences from the map. The first
// exploration applies them at once; later ones only raise marqueChangement and leave the document
// list alone until the next refresh.
void TexteurMultiDocument::ExploreDossier(QDir const &dossierExplore, bool initial)
{
    QString const base = dossierExplore.absolutePath();
    QStringList fichiers;
    QStringList dossiers;
    if (initial)
        dossiers << base;
    // The base is absolute and clean, so the paths the walk gives are the
    // entries' absolute paths.
    QDirIterator it(base, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString chemin = it.next();
        if (it.fileInfo().isDir())
            dossiers << std::move(chemin);
        else
            fichiers << std::move(chemin);
    }
    // Passing the whole list again is how a subfolder created since the last walk comes to be
    // watched.
    SurveilleDossiers(dossiers);

    // The folder's own documents only: "/x/doc2" does not lie in "/x/doc".
    QString const prefixe = base.endsWith(u'/') ? base : base + u'/';
    bool suppression = false;
    QSet<QString> trouves;
    if (!carte.isEmpty())
        trouves = QSet<QString>(fichiers.cbegin(), fichiers.cend());
    // A document of this folder that the walk did not find is queued for removal. A folder that
    // has itself vanished lists nothing, so all the documents under it are queued. Documents
    // elsewhere are left out, as the walk says nothing about them.
    for (auto it2 = carte.cbegin(); it2 != carte.cend(); ++it2) {
        QString const &chemin = it2.key();
        if (chemin.startsWith(prefixe) && !trouves.contains(chemin) && !suppressionsEnAttente.contains(chemin)) {
            suppressionsEnAttente << chemin;
            suppression = true;
        }
    }
    if (suppression)
        TrieParNom(suppressionsEnAttente);
    // ajoutsConnus mirrors ajoutsEnAttente as a set: two notifications that list the same new file
    // before a refresh queue it once, without a search through the list for every file.
    ajoutsConnus.reserve(ajoutsConnus.size() + fichiers.size());
    for (QString const &fichier : fichiers)
        if (!carte.contains(fichier) && !ajoutsConnus.contains(fichier)) {
            ajoutsConnus.insert(fichier);
            ajoutsEnAttente << fichier;
        }

    if (initial)
        AppliqueChangementsEnAttente(false);
    else
        marqueChangement = true;
}

void TexteurMultiDocument::ChargeFiltreDuDossier()
{
    FiltreExclusionMultiDoc const filtre = LisFiltreExclusionMultiDoc(FichierDonnees());
    exclusions = filtre.chainesExclues;
    filtreExtensions = filtre.exclureTypesDocumentsInconnus;
}

void TexteurMultiDocument::ExploreSansAppliquer(QString const &dossierExplore)
{
    ExploreDossier(QDir(dossierExplore), false);
}

// An exclusion is a piece of text looked for anywhere in the path relative to the folder:
// "brouillon" refuses both "brouillon/a.txt" and "notes/brouillon2.txt". Because the path is
// relative, the names of the folders above the chosen one cannot exclude everything.
bool TexteurMultiDocument::EstDocumentAccepte(QString const &chemin) const
{
    if (!FichierEstAccepte(chemin))
        return false;
    if (exclusions.empty())
        return true;
    QString const brut = QDir::toNativeSeparators(CheminRelatif(chemin));
    // Composing changes nothing in plain ASCII, the common case.
    bool const ascii = std::all_of(brut.cbegin(), brut.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // The path is composed before the search, so an "é" stored as "e" plus a combining accent is
    // compared as the single character.
    UniChaine const relatif = ascii ? UniChaine(brut) : UniChaine(brut).DonneCompositionCanonique();
    return std::none_of(exclusions.begin(), exclusions.end(), [&relatif](UniChaine const &exclusion) {
        return !exclusion.EstVide() && relatif.Contient(exclusion);
    });
}

bool TexteurMultiDocument::FichierEstAccepte(QString const &chemin) const
{
    // What follows the name's last dot (QFileInfo::suffix without a file
    // information made for every path listed).
    qsizetype const barre = chemin.lastIndexOf(u'/');
    // The dot counts only after the last slash: in "/x/v1.2/notes" the dot is at 5 and the slash
    // at 7, so the suffix is empty. "/x/a.b.md" gives "md".
    qsizetype const point = chemin.lastIndexOf(u'.');
    QStringView const suffixe = point > barre ? QStringView(chemin).mid(point + 1) : QStringView();
    // These two suffixes are refused even when the extension filter is off.
    if (suffixe == QStringLiteral("infosSessionCorrection") || suffixe == QStringLiteral("aprf"))
        return false;
    if (!filtreExtensions)
        return true;
    return extensionsConnues.contains(suffixe);
}

int TexteurMultiDocument::LimiteDocuments() const
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    int const limite = reglages != nullptr ? reglages->DonneNbMaxDocumentsCorrectionMulti() : kLimiteDocumentsParDefaut;
    // A negative setting counts by its size: -50 allows 50 documents. INT_MIN has no positive
    // counterpart in an int, and std::abs on it would be undefined, hence the separate case.
    return limite == INT_MIN ? INT_MAX : std::abs(limite);
}

QString TexteurMultiDocument::CheminRelatif(QString const &absolu) const
{
    // The listed paths lie under the folder's absolute path: cut it off.
    QString const base = QDir(QString(dossier)).absolutePath();
    // With the base "/x/doc", "/x/doc/a/b.txt" gives "a/b.txt". The slash test keeps
    // "/x/doc2/b.txt" from being cut as if it lay inside. A base of "/" fails this test and takes
    // the general route below.
    if (absolu.size() > base.size() + 1 && absolu.startsWith(base) && absolu.at(base.size()) == u'/')
        return absolu.mid(base.size() + 1);
    QString relatif = QString(UniChemin::RetireCheminAuDebut(UniChemin(absolu),
                                                             UniChemin(QDir(QString(dossier)).absolutePath()), false)
                                  .NormaliseSeparateurs());
    // Exclusions and remembered encodings work on this result, so it must not start with a slash.
    while (relatif.startsWith(u'/'))
        relatif.remove(0, 1);
    return relatif;
}

CheminFichierMultiDoc TexteurMultiDocument::FichierDonnees() const { return DonneCheminFichierMultiDoc(dossier, true); }

void TexteurMultiDocument::AppliqueChangementsEnAttente(bool versFilPrincipal)
{
    if (suppressionsEnAttente.isEmpty() && ajoutsEnAttente.isEmpty())
        return;
    AppliqueChangements(versFilPrincipal);
    // Cleared only now, since AppliqueChangements reads these lists by reference. ajoutsConnus has
    // to go with ajoutsEnAttente: a path left in it would never be queued again, even one turned
    // away by the filter or the limit.
    suppressionsEnAttente.clear();
    ajoutsEnAttente.clear();
    ajoutsConnus.clear();
}

// Removals come first, which frees places under the document limit for the additions. The list is
// sorted and reindexed before the signal goes out, so a slot that asks for documents by index gets
// consistent answers.
void TexteurMultiDocument::AppliqueChangements(bool versFilPrincipal)
{
    bool const avecDonnees = !suppressionsEnAttente.isEmpty();
    CheminFichierMultiDoc const donnees = avecDonnees ? FichierDonnees() : CheminFichierMultiDoc{};
    for (qsizetype k = suppressionsEnAttente.size() - 1; k >= 0; --k) {
        QString const &chemin = suppressionsEnAttente.at(k);
        auto const entree = carte.constFind(chemin);
        if (entree == carte.cend())
            continue;
        // Copied out of the entry, because the entry is erased further down.
        qsizetype const position = entree->position;
        if (position >= 0 && position < documents.size()) {
            // The editor must let go of the document before the list and the map drop their
            // references, which may be the last ones.
            LibereEditeurSi(documents.at(position)->DonneDocument());
            documents.removeAt(position);
        }
        carte.remove(chemin);
        if (surveillantFichiers)
            surveillantFichiers->removePath(chemin);
        // The encoding is forgotten under the same relative path that the EncodageAChanger handler
        // below stores it under.
        OublieEncodageMultiDoc(donnees, UniChaine(CheminRelatif(chemin)));
        // Each removal shifts the documents behind it. With a, b, c, taking a away leaves b at 0
        // while the map still says 1; without this step, removing b next would take out c.
        ReindexeDocuments();
    }
    ReindexeDocuments();

    int const limite = LimiteDocuments();
    QStringList surveiller;
    for (QString const &chemin : ajoutsEnAttente) {
        if (documents.size() >= limite) {
            limiteAtteinte = true;
            break;
        }
        if (carte.contains(chemin) || !EstDocumentAccepte(chemin))
            continue;
        // Gone, or replaced by a folder, since it was listed: the next
        // notification of its folder tells the rest.
        if (!QFileInfo(chemin).isFile())
            continue;
        // A QObject belongs to the thread that creates it, and only that thread may push it to
        // another, so the move to the main thread is made here, straight after construction.
        auto document = std::make_unique<DTexteDocument>(UniChemin(chemin), nullptr, dossier);
        if (versFilPrincipal && QCoreApplication::instance() != nullptr)
            document->moveToThread(QCoreApplication::instance()->thread());
        // The plain pointer is kept for the connection below, as the unique_ptr is emptied into
        // the zone on the next line.
        DTexteDocument *brut = document.get();
        auto zone = std::make_shared<ZoneMultiDocument>(std::move(document), this);
        // The size before the append is the index the zone is about to take.
        carte.insert(chemin, EntreeDocumentMultiDoc{documents.size(), zone});
        // The path is captured by value, since the queue it comes from is cleared after this
        // method. Using the agent as context ends the connection when the agent is destroyed.
        connect(brut, &DTexteDocument::EncodageAChanger, this, [this, chemin](RoutinesEncodage::eTypeEncodage code) {
            if (!MetsEncodageMultiDoc(FichierDonnees(), UniChaine(CheminRelatif(chemin)), code))
                qCWarning(lcTexteurMultiDocument).noquote() << "encoding choice not remembered for" << chemin;
        });
        documents.append(zone);
        surveiller << chemin;
    }
    SurveilleFichiers(surveiller);
    if (documents.isEmpty())
        aucunDocument = true;
    // Sorting moves the zones and makes every stored position doubtful, so the reindexing has to
    // follow it.
    TrieDocuments();
    ReindexeDocuments();
    emit SignalListeDocumentAChangay();
}

// Same order as TrieParNom, applied to the zones themselves. An index obtained before the sort may
// name another document after it.
void TexteurMultiDocument::TrieDocuments()
{
    std::vector<std::pair<QString, std::shared_ptr<ZoneMultiDocument>>> cles;
    cles.reserve(static_cast<std::size_t>(documents.size()));
    for (auto const &zone : documents)
        cles.emplace_back(CleTri(QString(zone->DonneDocument()->DonneFichier())), zone);
    QCollator const collation = CollationNoms();
    std::sort(cles.begin(), cles.end(),
              [&collation](auto const &a, auto const &b) { return collation.compare(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < documents.size(); ++i)
        documents[i] = cles[static_cast<std::size_t>(i)].second;
}

// Writes the position of each listed document but erases nothing, so a removed path must be taken
// out of the map separately. The key has to be the same absolute path the exploration gives, or
// the assignment would create a second entry.
void TexteurMultiDocument::ReindexeDocuments()
{
    for (qsizetype i = 0; i < documents.size(); ++i)
        carte[CheminAbsolu(QString(documents.at(i)->DonneDocument()->DonneFichier()))] =
            EntreeDocumentMultiDoc{i, documents.at(i)};
}

void TexteurMultiDocument::PriseDossierChangay(QString const &chemin)
{
    // The watcher is null before the link and after TermineCorrection; a notification arriving
    // then must not start an exploration.
    if (!surveillantDossiers)
        return;
    ExploreDossier(QDir(chemin), false);
}

// Decides whether a change on disk concerns the text: the agent's own saves are recognised by the
// fingerprint of the bytes, an unmodified document is reloaded without asking, and a modified one
// only with the user's agreement.
void TexteurMultiDocument::PriseFichierChangay(QString const &chemin)
{
    auto const entree = carte.constFind(chemin);
    if (entree == carte.cend() || !entree->zone)
        return;
    DTexteDocument *document = entree->zone->DonneDocument();
    QFileInfo const info(chemin);
    if (!info.isFile())
        return; // a removal: the folder's notification takes it away
    // A replaced file (an atomic save) is a new inode: watch it again.
    if (surveillantFichiers && !surveillantFichiers->files().contains(chemin))
        SurveilleFichiers({chemin});
    // The size is checked first so that a file grown past the limit is not read whole just to be
    // compared. A document that was never loaded, or a file that cannot be opened, skips the
    // comparison and goes on to the reload.
    if (document->EstCharge() && info.size() <= DTexteDocument::kTailleMaxFichier) {
        QFile fichier(chemin);
        if (fichier.open(QIODevice::ReadOnly)
            && DTexteDocument::EmpreinteOctets(fichier.readAll()) == document->DonneEmpreinteOctets())
            return; // our own write, or nothing changed
    }
    if (document->isModified()) {
        bool const recharger = QuestionRechargeMultiDoc() ? QuestionRechargeMultiDoc()(chemin)
                                                          : DemandeRechargeParAlerte(chemin);
        if (!recharger) {
            marqueChangement = true;
            return;
        }
    }
    document->Recharge();
    marqueChangement = true;
}

// ---- Documents by index ----

bool TexteurMultiDocument::EstIndexDocumentValide(int i) { return i >= 0 && i < documents.size(); }

// The range check for the methods below: they pass their index straight here and treat null as no
// such document.
DTexteDocument *TexteurMultiDocument::DonneDocument(int i) const
{
    return i >= 0 && i < documents.size() ? documents.at(i)->DonneDocument() : nullptr;
}

// The path must be written as the exploration gives it, absolute and with forward slashes; an
// unknown one gives null.
std::shared_ptr<ZoneMultiDocument> TexteurMultiDocument::DonneZone(QString const &chemin) const
{
    auto const entree = carte.constFind(chemin);
    return entree == carte.cend() ? nullptr : entree->zone;
}

UniChaine TexteurMultiDocument::DonneNomDocumentIndex(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    return document == nullptr ? UniChaine() : UniChaine(QFileInfo(QString(document->DonneFichier())).fileName());
}

// Gives the folder that holds the document, without the file name: "/x/doc/a.txt" gives "/x/doc".
UniChemin TexteurMultiDocument::DonneCheminDocumentIndex(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    return document == nullptr ? UniChemin()
                               : UniChemin(QFileInfo(QString(document->DonneFichier())).absolutePath());
}

UniChemin TexteurMultiDocument::DonneCheminRelatifDocumentIndex(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    return document == nullptr ? UniChemin() : UniChemin(CheminAbsolu(QString(document->DonneFichier())));
}

UniChaine TexteurMultiDocument::DonneDateDocumentIndex(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    if (document == nullptr)
        return UniChaine();
    // Read from the disk at each call. A file that has since disappeared has no valid time, and
    // the text is then empty.
    return UniChaine(QFileInfo(QString(document->DonneFichier())).lastModified().toString(QStringLiteral("yyyy-MM-dd")));
}

int TexteurMultiDocument::DonneCodeDocumentIndex(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    return document == nullptr ? RoutinesEncodage::kInconnu : document->DonneEncodage();
}

bool TexteurMultiDocument::DocumentEstVerrouille(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    return document != nullptr && document->EstLectureSeule();
}

bool TexteurMultiDocument::DocumentEstModifie(int i)
{
    DTexteDocument const *document = DonneDocument(i);
    return document != nullptr && document->isModified();
}

// Counts only documents with unsaved changes: five documents with two modified give 2.
// DonneResumeDocuments names the first of them in list order.
int TexteurMultiDocument::DonneNbDocuments()
{
    return static_cast<int>(std::count_if(documents.cbegin(), documents.cend(),
                                          [](auto const &zone) { return zone->DonneDocument()->isModified(); }));
}

UniChaine TexteurMultiDocument::DonneResumeDocuments()
{
    for (auto const &zone : documents)
        if (zone->DonneDocument()->isModified())
            return UniChaine(QFileInfo(QString(zone->DonneDocument()->DonneFichier())).fileName());
    return UniChaine();
}

void TexteurMultiDocument::RafraichisZonesDeTexte(ListeZonesDeTexte &zones)
{
    // The queued changes take effect here, before the zones are handed out, so the caller receives
    // the updated list. New documents stay on the calling thread.
    AppliqueChangementsEnAttente(false);
    for (auto const &zone : documents)
        zones.push_back(zone);
}

void TexteurMultiDocument::DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &)
{
    RafraichisZonesDeTexte(zones);
}

// ---- Writing, reloading, ending ----

bool TexteurMultiDocument::AnnuleModificationsDocument(int i)
{
    DTexteDocument *document = DonneDocument(i);
    if (document == nullptr)
        return false;
    bool const relu = document->Recharge();
    marqueChangement = true;
    return relu;
}

bool TexteurMultiDocument::EnregistreDocument(int i)
{
    DTexteDocument *document = DonneDocument(i);
    return document != nullptr && document->Sauve();
}

// One failure does not stop the rest: the other modified documents are still written, and each
// path that failed is kept in the list. With nothing modified the answer is true.
bool TexteurMultiDocument::EnregistreTousLesDocuments()
{
    echecsEnregistrement.clear();
    for (auto const &zone : documents) {
        DTexteDocument *document = zone->DonneDocument();
        if (document->isModified() && !document->Sauve())
            echecsEnregistrement << QString(document->DonneFichier());
    }
    return echecsEnregistrement.isEmpty();
}

// Does nothing unless the editor is showing this very document, so removing one document does not
// blank another that the user has open.
void TexteurMultiDocument::LibereEditeurSi(DTexteDocument const *document)
{
    if (editeur && document != nullptr && editeur->DonneEditeur()->document() == document)
        editeur->MetsDocument(QString(), nullptr, false, nullptr);
}

// The watchers go first so that no notification arrives for documents being dropped. The editor
// then releases its document, and the list and the map are both emptied, as either would keep the
// zones alive. A second call, such as the destructor's, finds nothing left to do.
void TexteurMultiDocument::TermineCorrection()
{
    surveillantDossiers.reset();
    surveillantFichiers.reset();
    if (editeur)
        for (auto const &zone : documents)
            LibereEditeurSi(zone->DonneDocument());
    documents.clear();
    carte.clear();
}

// The document's own codec and byte-order mark choice go to the editor along with it. An invalid
// index leaves the editor as it is.
void TexteurMultiDocument::MetsDocumentDansEditeur(int i)
{
    DTexteDocument *document = DonneDocument(i);
    if (document == nullptr)
        return;
    editeur->MetsDocument(CheminAbsolu(QString(document->DonneFichier())), document->DonneCodec(),
                          document->EcritMarque(), document);
}

void TexteurMultiDocument::AfficheDocumentDansEditeur(int i)
{
    // Checked here as well, because MetsDocumentDansEditeur returns silently and the window would
    // otherwise open on whatever it held before.
    if (!EstIndexDocumentValide(i))
        return;
    MetsDocumentDansEditeur(i);
    editeur->show();
    editeur->activateWindow();
}

void TexteurMultiDocument::DonneIconeTexteur(ImageCommune &image)
{
    image.Prends(UniChaine(u":/Images/iconeOngletDossier.svg"));
}
