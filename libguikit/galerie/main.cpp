// galerie_guikit: the developer gallery of the toolkit's widgets under the
// application style. "--verifie" opens every page, grabs it and ends with the
// number of pages that gave no image (0 when all are drawn); "--images <folder>"
// also saves the pages' images there.

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

#include "libguikit/galerie/Galerie.h"

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    galerie::PrepareApplication();
    QStringList const arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--verifie"))) {
        qsizetype const images = arguments.indexOf(QStringLiteral("--images"));
        return galerie::VerifiePages(images > 0 && images + 1 < arguments.size() ? arguments.at(images + 1) : QString());
    }

    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Galerie de libguikit"));
    auto *rangee = new QHBoxLayout(&fenetre);
    auto *sommaire = new QListWidget();
    auto *pages = new QStackedWidget();
    for (galerie::Page const &page : galerie::DonnePages()) {
        sommaire->addItem(page.nom);
        pages->addWidget(page.construis());
    }
    sommaire->setFixedWidth(180);
    rangee->addWidget(sommaire);
    rangee->addWidget(pages, 1);
    QObject::connect(sommaire, &QListWidget::currentRowChanged, pages, &QStackedWidget::setCurrentIndex);
    sommaire->setCurrentRow(0);
    fenetre.resize(720, 420);
    fenetre.show();
    return application.exec();
}
