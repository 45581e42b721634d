#include "libguikit/composites/JumpList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include "libcorekit/platform/EntreeDesktop.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace {

constexpr char kPrefixeActionDesktop[] = "Desktop Action ";
constexpr char kRessourceCocheJumpList[] = ":/Images/coche-jumplist.svg";

QString CheminIconeCocheJumpList(QString const &cheminEntree)
{
    return QDir::cleanPath(QFileInfo(cheminEntree).absolutePath() + QStringLiteral("/../icons/quorvel-coche-jumplist.svg"));
}

bool EcrisIconeCocheJumpList(QString const &chemin)
{
    QFile source(QString::fromLatin1(kRessourceCocheJumpList));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray const octets = source.readAll();
    QFile existante(chemin);
    if (existante.open(QIODevice::ReadOnly) && existante.readAll() == octets)
        return true;
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
        return false;
    return EcritureFichierUtilisateur::Ecris(chemin, octets);
}

} // namespace

PuitsJumpList::~PuitsJumpList() = default;

struct PuitsJumpListDesktop::Etat {
    EntreeDesktop entree;
    QStringList actions;
    bool avecCoche = false;
};

PuitsJumpListDesktop::PuitsJumpListDesktop(QString cheminEntree, QString nomApplication, QString programme)
    : cheminEntree(std::move(cheminEntree)), nomApplication(std::move(nomApplication)),
      programme(std::move(programme))
{
}

PuitsJumpListDesktop::~PuitsJumpListDesktop() = default;

QString PuitsJumpListDesktop::LigneExec(EntreeJumpList const &entree)
{
    QString ligne = EntreeDesktop::CiteArgumentExec(entree.programme);
    for (QString const &argument : QProcess::splitCommand(entree.arguments))
        ligne += u' ' + EntreeDesktop::CiteArgumentExec(argument);
    return ligne;
}

bool PuitsJumpListDesktop::Debute()
{
    etat = std::make_unique<Etat>();
    if (QFileInfo::exists(cheminEntree)) {
        // Someone else's damaged file is not rewritten on a guess.
        if (!etat->entree.LisFichier(cheminEntree)) {
            etat.reset();
            return false;
        }
    } else {
        etat->entree.Mets(QStringLiteral("Type"), QStringLiteral("Application"));
        etat->entree.Mets(QStringLiteral("Name"), nomApplication);
        etat->entree.Mets(QStringLiteral("Exec"), EntreeDesktop::CiteArgumentExec(programme));
    }
    // The previous actions go; the new ones replace them at the commit only.
    for (QString const &groupe : etat->entree.Groupes())
        if (groupe.startsWith(QLatin1String(kPrefixeActionDesktop)))
            etat->entree.SupprimeGroupe(groupe);
    etat->entree.Enleve(QStringLiteral("Actions"));
    return true;
}

bool PuitsJumpListDesktop::Ajoute(QList<EntreeJumpList> const &entrees)
{
    if (etat == nullptr)
        return false;
    for (EntreeJumpList const &e : entrees) {
        // Separators have no equivalent; an action needs a name.
        if (e.separateur || e.titre.trimmed().isEmpty())
            continue;
        QString const id = QStringLiteral("tache-%1").arg(etat->actions.size() + 1);
        QString const groupe = QLatin1String(kPrefixeActionDesktop) + id;
        etat->entree.MetsDansGroupe(groupe, QStringLiteral("Name"), e.titre);
        etat->entree.MetsDansGroupe(groupe, QStringLiteral("Exec"), LigneExec(e));
        if (e.coche) {
            etat->entree.MetsDansGroupe(groupe, QStringLiteral("Icon"), CheminIconeCocheJumpList(cheminEntree));
            etat->avecCoche = true;
        }
        etat->actions << id;
    }
    return true;
}

bool PuitsJumpListDesktop::AjouteTaches(QList<EntreeJumpList> const &entrees)
{
    return Ajoute(entrees);
}

bool PuitsJumpListDesktop::AjouteCategorie(QString const &, QList<EntreeJumpList> const &entrees)
{
    return Ajoute(entrees);
}

bool PuitsJumpListDesktop::Valide()
{
    if (etat == nullptr)
        return false;
    if (!etat->actions.isEmpty())
        etat->entree.Mets(QStringLiteral("Actions"), etat->actions.join(u';') + u';');
    if (etat->avecCoche)
        EcrisIconeCocheJumpList(CheminIconeCocheJumpList(cheminEntree));
    bool const ecrit = etat->entree.EcrisFichier(cheminEntree);
    etat.reset();
    return ecrit;
}

void PuitsJumpListDesktop::Abandonne()
{
    etat.reset();
}

JumpList *JumpList::instance = nullptr;

JumpList *JumpList::Instance(UniChemin const &reference, UniChemin const &cible, QWidget *parent)
{
    if (instance == nullptr)
        instance = new JumpList(reference, cible, parent);
    return instance;
}

void JumpList::LibereInstance()
{
    delete instance;
    instance = nullptr;
}

JumpList::JumpList(UniChemin const &reference, UniChemin const &cible, QWidget *parent)
    : QWidget(parent), reference(reference), cible(cible)
{
    hide();
}

JumpList::~JumpList() = default;

void JumpList::AjouteElement(UniChaine const &categorie, QAction *action)
{
    categories[categorie].append(action);
}

void JumpList::AjouteElement(QAction *action)
{
    if (action != nullptr)
        AjouteElement(UniChaine(), action);
}

void JumpList::AjouteSeparateur(QWidget *parent)
{
    auto *separateur = new QAction(parent != nullptr ? static_cast<QObject *>(parent) : this);
    separateur->setSeparator(true);
    separateur->setData(QStringList{QString(), QString()});
    AjouteElement(UniChaine(), separateur);
}

void JumpList::Vide(bool detruitActions)
{
    if (detruitActions) {
        QSet<QAction *> vues;
        for (QList<QAction *> const &actions : std::as_const(categories))
            for (QAction *a : actions)
                if (a != nullptr && !vues.contains(a)) {
                    vues.insert(a);
                    delete a;
                }
    }
    categories.clear();
}

QList<EntreeJumpList> JumpList::Entrees(QList<QAction *> const &actions) const
{
    QList<EntreeJumpList> entrees;
    QString const programme = QString(cible);
    QString const dossier = QString(cible.DonneChaineEnEnlevantDernierComposantChemin());
    for (QAction const *action : actions) {
        if (action == nullptr || !action->isEnabled())
            continue;
        QStringList const donnees = action->data().toStringList();
        // An entry needs its title and its arguments.
        if (donnees.size() < 2)
            continue;
        EntreeJumpList e;
        e.titre = donnees[0];
        e.arguments = donnees[1];
        if (!e.arguments.isEmpty() && !e.arguments.startsWith(u'/'))
            e.arguments = QStringLiteral("/%1").arg(e.arguments);
        e.separateur = action->isSeparator();
        e.coche = action->isCheckable() && action->isChecked();
        e.programme = programme;
        e.dossierTravail = dossier;
        entrees.append(e);
    }
    return entrees;
}

bool JumpList::ActualiseMenu(PuitsJumpList &puits)
{
    if (!puits.Debute()) {
        puits.Abandonne();
        return false;
    }
    // QMap orders the names: the tasks (the empty name) first.
    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        QList<EntreeJumpList> const entrees = Entrees(it.value());
        bool const ok = it.key().Longueur() == 0 ? puits.AjouteTaches(entrees)
                                                 : puits.AjouteCategorie(QString(it.key()), entrees);
        if (!ok) {
            puits.Abandonne();
            return false;
        }
    }
    return puits.Valide();
}

void JumpList::ActualiseMenu()
{
    if (puitsInstalle == nullptr) {
        QString const nom = QFileInfo(QString(cible)).fileName();
        if (!EntreeDesktop::NomFichierSur(nom))
            return;
        puitsInstalle = std::make_unique<PuitsJumpListDesktop>(
            EntreeDesktop::DossierApplicationsUtilisateur() + u'/' + nom + QStringLiteral(".desktop"), nom,
            QString(cible));
    }
    ActualiseMenu(*puitsInstalle);
}
