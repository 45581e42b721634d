#pragma once

// The view under test with its recording zone and controller, shown offscreen
// in a parent widget of fixed size, and the real paragraphs it is filled with.

#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/correction-zone/FauxZoneControleur.h"

namespace essais_zone {

// Counts the events of one type that reach the object it filters.
struct CompteEvenements : QObject {
    explicit CompteEvenements(QEvent::Type type) : type(type) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == type)
            ++n;
        return false;
    }
    QEvent::Type type;
    int n = 0;
};

// Runs the event loop until the condition holds or the deadline passes.
inline bool AttendsQue(std::function<bool()> const &condition, int millisecondes = 3000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > millisecondes)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The modules' held-out sentences of the language ("fr" or "en").
inline QStringList Phrases(char const *langue)
{
    QFile f(QStringLiteral(QUORVEL_SOURCES "/modules/evaluation/phrases_regles_%1.txt").arg(QLatin1String(langue)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lignes;
}

// Where the word starts in the text, from the given position.
inline int PositionMot(QString const &texte, QString const &mot, int depuis = 0)
{
    return static_cast<int>(texte.indexOf(mot, depuis));
}

// The process's settings for one test: created when none exist yet, and then
// released at the end.
class StReglagesEssai {
public:
    StReglagesEssai()
    {
        reglages = ReglagesQuorvel::Instance();
        cree = reglages == nullptr;
        if (cree)
            reglages = ReglagesQuorvel::CreeInstance(nullptr);
    }
    ~StReglagesEssai()
    {
        if (cree)
            ReglagesQuorvel::LibereInstance();
    }
    StReglagesEssai(StReglagesEssai const &) = delete;
    StReglagesEssai &operator=(StReglagesEssai const &) = delete;
    Reglage *Donne(unsigned int table, unsigned int position) const
    {
        return reglages->DonneReglage(ReglagesQuorvel::Id(table, position));
    }

private:
    ReglagesQuorvel *reglages = nullptr;
    bool cree = false;
};

class EssaiVue : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        parent->resize(640, 420);
        vue = new TexteCorrigeQt(&zone, &ctrl, parent.get());
        vue->setGeometry(0, 0, 640, 420);
        parent->show();
        vue->MetsLectureSeule(false);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete vue;
        parent.reset();
    }

    // Fills the view through the queue, one sentence per insertion, then flushes.
    QString Remplis(QStringList const &phrases)
    {
        QString texte;
        for (QString const &p : phrases) {
            QString const morceau = texte.isEmpty() ? p : QStringLiteral(" ") + p;
            vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(morceau)), 1, static_cast<int>(texte.size()));
            texte += morceau;
        }
        vue->PriseAccumulTimer();
        return texte;
    }

    QString Texte() const { return vue->DonneToutLeTexte(); }

    FausseZone zone;
    FauxControleur ctrl;
    std::unique_ptr<QWidget> parent;
    TexteCorrigeQt *vue = nullptr;
};

} // namespace essais_zone
