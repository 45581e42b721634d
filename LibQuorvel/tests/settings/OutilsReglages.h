#pragma once

// What the settings service's tests share: the real engine's personal context
// (both staged modules), a trace whose lines the tests read back, real keys of
// the catalogue, and a temporary folder for the files.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace essaisreglages {

using Service = ReglagesServiceLibparlance;
using soutienquorvel::JournalGlog;

// Real keys of the catalogue, one per value form.
inline UniChaine const kCleBooleen(u"reglages.general.retourDeChariotEstFinDePhrase");
inline UniChaine const kCleEntier(u"reglages.style.repetitions.empan");
inline UniChaine const kCleChaine(u"reglages.balises.baliseOuvrante");
inline UniChaine const kCleListe(u"vigimel.texteAExclure");
inline UniChaine const kCleListePaires(u"reglages.exclusions.chainesExclues");
// The thin space of the panel "Espaces": the advised values set it to U+2009.
inline UniChaine const kCleConseillee(u"reglages.espacements.carEspaceFine");
constexpr int kEspaceFine = 0x2009;
constexpr int kEspaceEtroite = 0x202F;

class ServiceReglages : public boutenbout::BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        ASSERT_TRUE(dossier.isValid());
        Service::AppliqueReglagesLinguistiques(Contexte());
        Service::DechargeMotsIgnores(Contexte());
        JournalGlog::Instance().Vide();
    }
    void TearDown() override
    {
        Service::AppliqueReglagesLinguistiques(Contexte());
        Service::DechargeMotsIgnores(Contexte());
        BoutEnBout::TearDown();
    }

    static ContextePerso &Contexte() { return *boutenbout::Moteur::contexte; }

    // The lines written on the trace's behalf at that severity, without the prefix.
    std::vector<std::string> Lignes(google::LogSeverity gravite) const
    {
        std::string const prefixe = StTrace::DonnePrefixeDeMessage(DonneTraceParent(trace));
        std::vector<std::string> lignes;
        for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
            if (l.gravite == gravite && l.texte.rfind(prefixe, 0) == 0)
                lignes.push_back(l.texte.substr(prefixe.size()));
        return lignes;
    }
    std::vector<std::string> Erreurs() const { return Lignes(google::GLOG_ERROR); }
    std::vector<std::string> Avertissements() const { return Lignes(google::GLOG_WARNING); }

    static Reglage *R(UniChaine const &cle)
    {
        Reglage *r = Service::DonneReglage(Contexte(), cle);
        EXPECT_NE(r, nullptr) << to_string(cle);
        return r;
    }
    // The current value of a setting, as the value list gives it.
    static ValeurReglage Valeur(UniChaine const &cle)
    {
        ValeursReglages const v = correcteur::async::CorrecteurAsync::DonneValeursReglages({R(cle)});
        return v.empty() ? ValeurReglage() : v.front().second;
    }
    // The integer value of a setting found in the tree's own map ("/" keys), for
    // settings that the index by key does not hold.
    static std::optional<int> EntierDansLArbre(UniChaine const &cle)
    {
        std::u16string barres = cle.Texte();
        for (char16_t &c : barres)
            if (c == u'.')
                c = u'/';
        Reglage const *r = Contexte().DonneReglagesLing().ReglagePourCle(UniChaine(barres));
        if (r == nullptr)
            return std::nullopt;
        return r->ValeurEntier();
    }
    // The first keyed setting of the catalogue that satisfies the test.
    static Reglage *Trouve(std::function<bool(Reglage *)> const &test)
    {
        for (Reglage *r : Contexte().DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesTous))
            if (r != nullptr && !r->DonneCle(u'.').EstVide() && test(r))
                return r;
        return nullptr;
    }
    // The values of every setting with a value form.
    static ValeursReglages Tout()
    {
        return correcteur::async::CorrecteurAsync::DonneValeursReglages(
            Contexte().DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesTous));
    }

    UniChemin Chemin(char const *nom) const { return UniChemin(dossier.filePath(QString::fromUtf8(nom))); }
    static void Ecris(UniChemin const &chemin, std::string const &octets)
    {
        QFile f(static_cast<QString>(chemin));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(octets.data(), static_cast<qint64>(octets.size())), static_cast<qint64>(octets.size()));
    }
    static std::string Lis(UniChemin const &chemin)
    {
        QFile f(static_cast<QString>(chemin));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().toStdString();
    }
    static bool Existe(UniChemin const &chemin) { return QFile::exists(static_cast<QString>(chemin)); }

    StTrace trace{"ServiceReglages", StTraceRacine{}};
    QTemporaryDir dossier;
};

} // namespace essaisreglages
