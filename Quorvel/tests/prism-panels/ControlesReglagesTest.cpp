// The settings columns: one control per prism setting by its control type,
// bound to it through "pref", each change sent once to the zone and only in
// the setting's bounds, the column set back from the settings' values, and
// the identical-controls column of a prism row.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/PanneauAvecControlesDifferents.h"
#include "Quorvel/prism-panels/PetitesClasses.h"

namespace {

constexpr ChaineLocalisable kTitre("Seuil", "", "Ling");

// A zone that records the values the controls send and takes them as the
// real zone does (nothing for no setting or an unchanged value).
class ZoneEssai : public IZonePanneaux {
public:
    // Null answers and empty bodies make up the rest of the interface: the two callbacks handed in
    // are dropped, so nothing can call them later, and only values sent through
    // AppliqueValeurReglage leave a trace.
    QWidget *DonneWidgetZone() override { return nullptr; }
    PanneauParent *DonnePanneauCourant() const override { return nullptr; }
    Filtre const *DonnePrismeItemCourant() const override { return nullptr; }
    void RedessineTexteCorrige() override {}
    void DeselectionneTexte() override {}
    void SuisBoutonPourcentage(QObject *, std::function<void(bool)>) override {}
    void SuisLangueCliquee(QObject *, std::function<void(int)>) override {}
    void DemandeMenuPanneau(QPoint) override {}
    bool AppliqueValeurReglage(InterfaceReglage *reglage, int valeur) override
    {
        // The null test must come first, as the second half reads the setting. An equal value is
        // refused before it is recorded, so envois holds real changes only.
        if (reglage == nullptr || reglage->DonneValeur() == valeur)
            return false;
        envois.emplace_back(reglage, valeur);
        // Storing the value is what makes the next comparison work: after 6 is sent, a second 6
        // equals DonneValeur and is refused. Without this line the same value would be recorded
        // each time.
        reglage->MetsValeur(valeur);
        return true;
    }
    // Accepted values in the order they arrived. The pointers are not owned and serve to compare
    // identity, so a test can tell which of its settings was changed.
    std::vector<std::pair<InterfaceReglage *, int>> envois;
};

// Builds a setting from the four figures the tests vary. The type is converted without a range
// check, which lets 9 and -1 through as types that have no control. Keep the result in a local
// variable, since controls are bound to its address.
InterfaceReglage Essai(int type, int valeur, int minimum, int maximum)
{
    return InterfaceReglage(eTypeControle{type}, kTitre, IdPrisme(), typFiltresCommunsExpl{0}, valeur, 0, minimum,
                            maximum, 0);
}

} // namespace

TEST(ControlesReglages, ChaqueTypeDeReglageEtSonControle)
{
    struct Cas {
        char const *nom;
        int typeReglage;
        int typControle; // -1: no control
    };
    Cas const cas[] = {
        {"yes_no", 0, PanneauAvecControlesDifferents::kCaseACocher},
        {"slider", 1, PanneauAvecControlesDifferents::kCurseur},
        {"number_box", 2, PanneauAvecControlesDifferents::kBoiteNumerique},
        {"text", 3, PanneauAvecControlesDifferents::kChampTexte},
        {"unknown", 9, -1},
        {"negative", -1, -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The zone is declared before the column that points to it, so it is destroyed after it.
        // Both are new for each case, which is why the layout's count below is exactly 0 or 1.
        ZoneEssai zone;
        PanneauAvecControlesDifferents colonne(&zone, nullptr, nullptr);
        InterfaceReglage reglage = Essai(c.typeReglage, 0, 0, 5);
        QWidget *controle = colonne.CreeControlePourReglage(&colonne, &reglage, false);
        // A negative typControle is a marker in the table, not a kind of control. The case ends
        // here because there is no widget to read, and the layout must not have gained an empty
        // place either.
        if (c.typControle < 0) {
            EXPECT_EQ(controle, nullptr);
            EXPECT_EQ(colonne.layout()->count(), 0);
            continue;
        }
        ASSERT_NE(controle, nullptr);
        EXPECT_EQ(controle->property("typControle").toInt(), c.typControle);
        EXPECT_EQ(PanneauAvecControlesDifferents::DonneReglageDuControle(controle), &reglage);
        EXPECT_EQ(colonne.layout()->count(), 1);
        if (c.typControle == PanneauAvecControlesDifferents::kCurseur) {
            // The widget returned for a slider setting is a container, so the real QSlider has to
            // be looked up inside it by its object name. Renaming that object would make this
            // lookup return null.
            auto *curseur = controle->findChild<QSlider *>(QStringLiteral("DSlider"));
            ASSERT_NE(curseur, nullptr);
            // The slider inside finds its setting through its container.
            EXPECT_EQ(PanneauAvecControlesDifferents::DonneReglageDuControle(curseur), &reglage);
        }
    }
}

TEST(ControlesReglages, UneCaseEtUneBoiteNumeriqueEnvoientLeursValeursUneFois)
{
    ZoneEssai zone;
    PanneauAvecControlesDifferents colonne(&zone, nullptr, nullptr);
    InterfaceReglage oui = Essai(0, 0, 0, 1);
    InterfaceReglage nombre = Essai(2, 4, 1, 10);
    // A yes/no setting returns the check box itself and can be cast directly, while a number
    // setting returns a container whose QSpinBox is found by name.
    auto *boite = qobject_cast<PetitesClasses::DCheckBox *>(colonne.CreeControlePourReglage(&colonne, &oui, false));
    QWidget *conteneur = colonne.CreeControlePourReglage(&colonne, &nombre, false);
    ASSERT_NE(boite, nullptr);
    ASSERT_NE(conteneur, nullptr);
    auto *spin = conteneur->findChild<QSpinBox *>(QStringLiteral("DSpinBox"));
    ASSERT_NE(spin, nullptr);
    // Loads the settings' values into the controls, then forgets whatever creation and loading may
    // have sent. The counts below therefore start from zero.
    PanneauAvecControlesDifferents::ActualiseControlesDepuisPrefs(&colonne);
    zone.envois.clear();
    EXPECT_EQ(spin->value(), 4);

    // Checking the box sends 1.
    colonne.show();
    // The click aims near the left edge, where a check box has its indicator. Without a position,
    // mouseClick would aim at the widget's centre.
    QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(6, boite->height() / 2));
    ASSERT_EQ(zone.envois.size(), 1u);
    EXPECT_EQ(zone.envois[0], std::make_pair(&oui, 1));
    // The current value again sends nothing; a new one is sent.
    spin->setValue(4);
    EXPECT_EQ(zone.envois.size(), 1u);
    // The setting still holds 4, so 6 is a change and becomes the second entry, after the box's 1.
    spin->setValue(6);
    ASSERT_EQ(zone.envois.size(), 2u);
    EXPECT_EQ(zone.envois[1], std::make_pair(&nombre, 6));

    // The preferences set the number to 7: the box shows 7 and the setting is
    // not sent again.
    nombre.MetsValeur(7);
    // Both settings are changed directly, behind the controls' backs: the number goes from 6 to 7
    // and the box from 1 to 0. The controls learn of it only through the refresh that follows.
    oui.MetsValeur(0);
    PanneauAvecControlesDifferents::ActualiseControlesDepuisPrefs(&colonne);
    EXPECT_EQ(spin->value(), 7);
    EXPECT_FALSE(boite->isChecked());
    EXPECT_EQ(zone.envois.size(), 2u);
}

TEST(ControlesReglages, LesBornesTiennent)
{
    struct Cas {
        char const *nom;
        int type;
        int valeur;
        int minimum;
        int maximum;
        int tentee;
        int attendue; // the control's value after the attempt
    };
    // In the third row the minimum 8 is above the maximum 2, and the bounds are not swapped:
    // trying 1 in a range of 2 to 8 would give 2, but 8 is expected. In the last row the setting's
    // own 50 lies outside 1 to 10, and the control stops at 10.
    Cas const cas[] = {
        {"slider_above_max", 1, 2, 0, 5, 99, 5},
        {"slider_one_value", 1, 3, 3, 3, 10, 3},
        {"number_min_above_max", 2, 8, 8, 2, 1, 8},
        {"number_current_outside", 2, 50, 1, 10, 50, 10},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneEssai zone;
        PanneauAvecControlesDifferents colonne(&zone, nullptr, nullptr);
        InterfaceReglage reglage = Essai(c.type, c.valeur, c.minimum, c.maximum);
        QWidget *conteneur = colonne.CreeControlePourReglage(&colonne, &reglage, false);
        ASSERT_NE(conteneur, nullptr);
        PanneauAvecControlesDifferents::ActualiseControlesDepuisPrefs(&colonne);
        if (c.type == 1) {
            auto *curseur = conteneur->findChild<QSlider *>(QStringLiteral("DSlider"));
            curseur->setValue(c.tentee);
            EXPECT_EQ(curseur->value(), c.attendue);
            // Matters most for reversed or equal bounds: the control's range may shrink to a
            // single value but must not be left upside down.
            EXPECT_LE(curseur->minimum(), curseur->maximum());
        } else {
            auto *spin = conteneur->findChild<QSpinBox *>(QStringLiteral("DSpinBox"));
            spin->setValue(c.tentee);
            EXPECT_EQ(spin->value(), c.attendue);
            EXPECT_LE(spin->minimum(), spin->maximum());
        }
        // Whatever reached the zone lies within the control's own range.
        for (auto const &[r, v] : zone.envois) {
            EXPECT_GE(v, qMin(c.minimum, c.maximum));
            EXPECT_LE(v, qMax(c.minimum, c.maximum));
        }
    }
}

TEST(ControlesReglages, UnTexteDeCentMilleCaracteresEtUnControleSansReglage)
{
    ZoneEssai zone;
    PanneauAvecControlesDifferents colonne(&zone, nullptr, nullptr);
    InterfaceReglage texte = Essai(3, 0, 0, 0);
    auto *champ = qobject_cast<QLineEdit *>(colonne.CreeControlePourReglage(&colonne, &texte, false));
    ASSERT_NE(champ, nullptr);
    // A QLineEdit cuts its text at 32767 characters by default, so the field need not hold all
    // 100000. What counts is that a text change sends no integer value to the zone.
    champ->setText(QString(100000, u'a'));
    EXPECT_TRUE(zone.envois.empty());
    // A control made without setting changes nothing when used.
    QWidget *nu = colonne.CreeControle(&colonne, PanneauAvecControlesDifferents::kBoiteNumerique, QStringLiteral("n"),
                                       QString(), 0, 9, false);
    ASSERT_NE(nu, nullptr);
    // The spin box does change and emits its signal, but no setting is bound to it, so no value
    // may be recorded.
    nu->findChild<QSpinBox *>()->setValue(3);
    EXPECT_TRUE(zone.envois.empty());
    // Null in, null out: a caller can pass the result of a failed creation without testing it
    // first.
    EXPECT_EQ(PanneauAvecControlesDifferents::DonneReglageDuControle(nullptr), nullptr);
}

TEST(ControlesReglages, LesNomsIndentesEtLaColonneDeControlesIdentiques)
{
    PanneauAvecControlesDifferents colonne(nullptr, nullptr, nullptr);
    EXPECT_EQ(colonne.CreeControle(&colonne, PanneauAvecControlesDifferents::kDecompte, QString(), QString(), 0, 0,
                                   true)
                  ->objectName(),
              QStringLiteral("LabelDecompteIndentay"));
    // The name "x" passed in does not become the object name: an indented check box gets the
    // shared name, while the count label above has one of its own. Lookups by object name compare
    // the whole string.
    EXPECT_EQ(colonne.CreeControle(&colonne, PanneauAvecControlesDifferents::kCaseACocher, QStringLiteral("x"),
                                   QString(), 0, 0, true)
                  ->objectName(),
              QStringLiteral("ControleIndentay"));
    // An unknown type gives null even when indentation is asked for, so there is no widget to
    // name.
    EXPECT_EQ(colonne.CreeControle(&colonne, 42, QString(), QString(), 0, 0, true), nullptr);

    // The kind of control is fixed here once for the whole column, which is why AjouteControle
    // takes no argument.
    PanneauAvecControleIdentiques choix(nullptr, PanneauAvecControlesDifferents::kBoutonRadio, nullptr);
    int choisis = 0;
    choix.MetsSuiteChoix([&] { ++choisis; });
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(choix.AjouteControle(), nullptr);
    // Indexes start at 0: three controls have indexes 0 to 2, so 1 is the second, and 3, just past
    // the end, gives null.
    QWidget *deuxieme = PanneauAvecControleIdentiques::DonneControle(&choix, 1);
    ASSERT_NE(deuxieme, nullptr);
    EXPECT_EQ(deuxieme->minimumHeight(), QFontMetrics(deuxieme->font()).height() + 2);
    // Equal minimum and maximum fix the row's height: a font 15 pixels high gives 17 for both.
    EXPECT_EQ(deuxieme->maximumHeight(), deuxieme->minimumHeight());
    EXPECT_EQ(PanneauAvecControleIdentiques::DonneControle(&choix, 3), nullptr);
    choix.show();
    QTest::mouseClick(deuxieme, Qt::LeftButton, {}, QPoint(6, deuxieme->height() / 2));
    // One call in all: adding the three controls announced no choice, and the click announced its
    // own once.
    EXPECT_EQ(choisis, 1);
}
