#pragma once

// What the alerts' tests share: where the answers, journals and black box of
// the run are kept, a fake notification centre, a recording receiver, and the
// ways a test answers a box the code under test is about to show.

#include <functional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/DDialogue.h"
#include "libguikit/composites/DMessageBox.h"
#include "libguikit/composites/IServiceNotification.h"

namespace soutien_alertes {

// The run's folder (made by main) and the files inside it.
QString &Dossier();
inline QString FichierReponses() { return Dossier() + QStringLiteral("/reponses.ini"); }
inline QString DossierJournaux() { return Dossier() + QStringLiteral("/journaux"); }
QString FichierBoiteNoire();

// The silenced dialogs' journal and the black box, read whole.
QString JournalSilencieux();
QString BoiteNoire();
void VideJournaux();

inline void Silence(bool oui)
{
    if (oui)
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
    else
        ExecutionSilencieuse::Instance()->EnleveSilencieuxApplicationCourante();
}

// Deletes what closed boxes left for later.
inline void SupprimeDiffere()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The visible message boxes.
inline std::vector<DMessageBox *> BoitesVisibles()
{
    std::vector<DMessageBox *> boites;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<DMessageBox *>(w); b && b->isVisible())
            boites.push_back(b);
    return boites;
}

// The box's button of that value, null when it has none.
inline QAbstractButton *Bouton(DMessageBox *boite, DDialogue::eBoutons valeur)
{
    for (auto const &[v, b] : boite->PreteControleur()->DonneBoutons())
        if (v == valeur)
            return b;
    return nullptr;
}

// Acts on the next box that becomes visible (polled from the event loop, so
// that it works inside a modal loop); gives up after two seconds.
inline void QuandBoiteVisible(std::function<void(DMessageBox *)> action)
{
    auto *minuterie = new QTimer(qApp);
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, qApp, [minuterie, essais, action] {
        std::vector<DMessageBox *> const boites = BoitesVisibles();
        if (!boites.empty() || ++*essais > 200) {
            minuterie->stop();
            minuterie->deleteLater();
            if (!boites.empty())
                action(boites.front());
        }
    });
    minuterie->start(10);
}

// Clicks the button of that value on the next box, ticking its check box first
// when asked.
inline void Clique(DDialogue::eBoutons valeur, bool cocher = false)
{
    QuandBoiteVisible([valeur, cocher](DMessageBox *boite) {
        if (auto *avec = qobject_cast<DMessageBoxAvecCaseACocher *>(boite))
            avec->PreteCaseACocher()->setChecked(cocher);
        if (QAbstractButton *b = Bouton(boite, valeur))
            b->click();
        else
            boite->close();
    });
}

// Runs the event loop until the condition holds or the time is up.
bool Attends(std::function<bool()> condition, int delaiMs = 2000);

// A receiver that records its answers.
class ReceveurEnregistreur : public DDialogue::DAlerteReceveur {
public:
    std::vector<std::pair<int, DDialogue::eBoutons>> reponses;
    void TraiteReponseDAlerte(int const &id, DDialogue::eBoutons reponse) override
    {
        reponses.emplace_back(id, reponse);
    }
};

// The notification centre of the tests.
class FauxServiceNotification : public IServiceNotification {
public:
    bool disponible = true;
    bool refuse = false;
    uint32_t prochainId = 7;
    std::vector<Contenu> montres;
    std::vector<uint32_t> caches;

    bool EstDisponible() override { return disponible; }
    uint32_t Montre(Contenu const &contenu) override
    {
        montres.push_back(contenu);
        return refuse ? 0 : prochainId++;
    }
    void Cache(uint32_t id) override { caches.push_back(id); }
};

// Installs a fake centre for the test's life, then the absent one again.
class CentreFictif {
public:
    explicit CentreFictif(bool disponible = true);
    ~CentreFictif();
    FauxServiceNotification *operator->() const { return service; }
    FauxServiceNotification *Prete() const { return service; }

private:
    FauxServiceNotification *service;
};

// Writes the program's menu entry the notifications are sent under.
void EcrisEntreeBureau(QString const &nomFichier);

} // namespace soutien_alertes
