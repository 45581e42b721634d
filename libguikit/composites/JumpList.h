#pragma once

// The launcher actions of the program: QActions registered by category, each
// action's data a list of strings {title, command-line arguments}, become the
// entries that the desktop's launchers and task bars offer for the program. On
// Linux they are the "Actions=" key and the "[Desktop Action …]" groups of the
// program's own desktop entry in $XDG_DATA_HOME/applications, written atomically
// and only when the whole list was written (an update that fails leaves the
// previous actions). Categories follow each other in name order, tasks (the empty
// name) first; separators have no equivalent there and are dropped; disabled
// actions and actions whose data lacks a title or arguments are left out; a
// checked action shows a check-mark icon of ours. Arguments that do not start
// with "/" get one in front. One instance per process; GUI thread only.

#include <memory>

#include <QAction>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/ExportGuikit.h"

// One entry as it reaches the launcher.
struct LIBGUIKIT_EXPORT EntreeJumpList {
    QString titre;
    QString arguments; // after the "/" rule
    bool separateur = false;
    bool coche = false;
    QString programme;      // the target program
    QString dossierTravail; // its folder
};

// Where an update goes: begun, given the tasks and the categories in order, then
// committed. Any false answer abandons the update (nothing is committed).
class LIBGUIKIT_EXPORT PuitsJumpList {
public:
    virtual ~PuitsJumpList();
    virtual bool Debute() = 0;
    virtual bool AjouteTaches(QList<EntreeJumpList> const &entrees) = 0;
    virtual bool AjouteCategorie(QString const &nom, QList<EntreeJumpList> const &entrees) = 0;
    virtual bool Valide() = 0;
    // An abandoned update: nothing of it may remain.
    virtual void Abandonne() = 0;
};

// The Linux form: the actions of a desktop entry file, which is created (a
// minimal application entry) when absent.
class LIBGUIKIT_EXPORT PuitsJumpListDesktop : public PuitsJumpList {
public:
    // `nomApplication` names a new entry; `programme` is its Exec.
    PuitsJumpListDesktop(QString cheminEntree, QString nomApplication, QString programme);
    ~PuitsJumpListDesktop() override;
    bool Debute() override;
    bool AjouteTaches(QList<EntreeJumpList> const &entrees) override;
    bool AjouteCategorie(QString const &nom, QList<EntreeJumpList> const &entrees) override;
    bool Valide() override;
    void Abandonne() override;

    // The Exec line of an entry: the program and each argument quoted.
    static QString LigneExec(EntreeJumpList const &entree);

private:
    bool Ajoute(QList<EntreeJumpList> const &entrees);
    QString cheminEntree;
    QString nomApplication;
    QString programme;
    struct Etat;
    std::unique_ptr<Etat> etat;
};

class LIBGUIKIT_EXPORT JumpList : public QWidget {
    Q_OBJECT

public:
    // The single instance, made on the first call with these arguments (later
    // calls ignore them). `reference`: a file of the installation (kept; the
    // check mark is the toolkit's own image here); `cible`: the program every
    // entry starts.
    static JumpList *Instance(UniChemin const &reference, UniChemin const &cible, QWidget *parent);
    static JumpList *Instance() { return instance; }
    static void LibereInstance();

    void AjouteElement(UniChaine const &categorie, QAction *action);
    void AjouteElement(QAction *action);
    void AjouteSeparateur(QWidget *parent);
    void Vide(bool detruitActions);
    // Rebuilds the launcher's entries from the categories.
    void ActualiseMenu();
    // The same update into another sink (tests, other desktops); whether it was committed.
    bool ActualiseMenu(PuitsJumpList &puits);

    // The sink ActualiseMenu() uses; none set: the program's desktop entry
    // ($XDG_DATA_HOME/applications/<target's name>.desktop).
    void MetsPuits(std::unique_ptr<PuitsJumpList> puits) { puitsInstalle = std::move(puits); }
    QMap<UniChaine, QList<QAction *>> const &DonneCategories() const { return categories; }
    UniChemin DonneReference() const { return reference; }

private:
    JumpList(UniChemin const &reference, UniChemin const &cible, QWidget *parent);
    ~JumpList() override;
    QList<EntreeJumpList> Entrees(QList<QAction *> const &actions) const;

    QMap<UniChaine, QList<QAction *>> categories;
    UniChemin reference;
    UniChemin cible;
    std::unique_ptr<PuitsJumpList> puitsInstalle;

    static JumpList *instance;
};
