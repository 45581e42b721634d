#pragma once

// A viewer inside a window of its own, shown offscreen, for the tests that drive
// it as a user would: the window records the keys that reach it, the page's
// scripts are evaluated and awaited, and the engine's drawing widget is found.

#include <functional>
#include <memory>

#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace soutien_afficheur {

// The bound only ends a wait that would never succeed: on a loaded machine
// the web engine's first page of a process took over 20 s to load (its
// renderer process starts then), so the bound leaves room for that.
inline bool Attends(std::function<bool()> const &condition, int ms = 60000)
{
    return QTest::qWaitFor(condition, ms);
}

// The window that holds the viewer: the keys that the viewer lets through.
class FenetreTest : public QWidget {
public:
    struct Touche {
        int cle;
        Qt::KeyboardModifiers modificateurs;
        QString texte;
        bool repetee;
    };
    QList<Touche> touches;

protected:
    void keyPressEvent(QKeyEvent *evenement) override
    {
        touches.append({evenement->key(), evenement->modifiers(), evenement->text(), evenement->isAutoRepeat()});
        evenement->accept();
    }
};

// A viewer built with a find widget (the protected constructor leaves the set-up
// to the derived class).
class AfficheurAvecRechercheTest : public DAfficheurHtmlQWebKitGenerique {
public:
    AfficheurAvecRechercheTest(QWidget *parent, WidgetRechercheAbstrait *recherche)
        : DAfficheurHtmlQWebKitGenerique(parent, recherche)
    {
        DAfficheurHtmlQWebKitGenerique::Initialise();
    }
    using DAfficheurHtmlQWebKitGenerique::FonctionJSPourDefilerAAncre;
    using DAfficheurHtmlQWebKitGenerique::ParseSelectionRects;
};

struct VueTest {
    std::unique_ptr<FenetreTest> fenetre = std::make_unique<FenetreTest>();
    AfficheurAvecRechercheTest *a = nullptr;

    explicit VueTest(WidgetRechercheAbstrait *recherche = nullptr, QSize taille = QSize(400, 300))
    {
        auto *disposition = new QVBoxLayout(fenetre.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        a = new AfficheurAvecRechercheTest(fenetre.get(), recherche);
        disposition->addWidget(a);
        fenetre->resize(taille);
    }
    void Montre()
    {
        fenetre->show();
        fenetre->activateWindow();
    }
    bool Charge(QString const &html)
    {
        a->PrendsHtml(UniChaine(html), false);
        if (!fenetre->isVisible())
            Montre();
        return Attends([this] { return a->JavascriptEstAccessible(); });
    }
    QVariant Evalue(QString const &script)
    {
        QVariant resultat;
        bool fini = false;
        a->EvalueJavaScript(script, [&](QVariant const &v) {
            resultat = v;
            fini = true;
        });
        Attends([&] { return fini; });
        return resultat;
    }
    QWebEngineView *Vue() const { return qobject_cast<QWebEngineView *>(a->PreteWebView()); }
    // The engine's drawing widget, once it has drawn.
    QWidget *WidgetDessin()
    {
        QWidget *trouve = nullptr;
        Attends([&] {
            if (QWebEngineView *v = Vue())
                for (QObject *enfant : v->children())
                    if (enfant->inherits("QQuickWidget"))
                        trouve = static_cast<QWidget *>(enfant);
            return trouve != nullptr;
        });
        return trouve;
    }
    QWindow *Fenetre() const { return fenetre->windowHandle(); }
    // The centre of the viewer in the coordinates of its window.
    QPoint Centre() const { return a->mapTo(fenetre.get(), a->rect().center()); }
};

} // namespace soutien_afficheur
