#pragma once

// What the HTTP client's tests share: the callback recorder, the started client,
// the journal read back.

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QString>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/FileOperations.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ReglagesInternet.h"
#include "libnetkit/http/ReponseRequeteQt.h"

namespace soutien_http {

inline QString &CheminJournal()
{
    static QString chemin;
    return chemin;
}

// Everything the black box holds so far (its numbered files, in order).
inline QByteArray LisJournal()
{
    QFileInfo const info(CheminJournal());
    QDir const dossier = info.dir();
    QByteArray tout;
    for (QString const &f : dossier.entryList({info.completeBaseName() + QStringLiteral("*.txt")}, QDir::Files,
                                              QDir::Name)) {
        QFile fichier(dossier.filePath(f));
        if (fichier.open(QIODevice::ReadOnly))
            tout += fichier.readAll();
    }
    return tout;
}

// Records the calls of one callback: how many, on which thread, with which reply,
// and what the reply said at that moment.
struct Recepteur {
    std::mutex verrou;
    std::condition_variable condition;
    int appels = 0;
    std::shared_ptr<ReponseRequete> reponse;
    std::thread::id fil;
    QThread *filQt = nullptr;
    bool termineAuRappel = false;
    ReponseRequete::eErreurRequete erreurAuRappel = ReponseRequete::eAucuneErreur;
    std::chrono::milliseconds attenteDansRappel{0};

    static std::shared_ptr<Recepteur> Nouveau() { return std::make_shared<Recepteur>(); }

    bool Attends(int ms = 15000)
    {
        std::unique_lock l(verrou);
        return condition.wait_for(l, std::chrono::milliseconds(ms), [this] { return appels > 0; });
    }
    int Appels()
    {
        std::lock_guard l(verrou);
        return appels;
    }
};

inline ConnexionInternet::Rappel RappelVers(std::shared_ptr<Recepteur> const &r)
{
    return [r](std::shared_ptr<ReponseRequete> reponse) {
        bool const termine = reponse->EstTerminay();
        ReponseRequete::eErreurRequete const erreur = reponse->DonneErreur();
        if (r->attenteDansRappel.count() > 0)
            std::this_thread::sleep_for(r->attenteDansRappel);
        std::lock_guard l(r->verrou);
        ++r->appels;
        r->reponse = std::move(reponse);
        r->fil = std::this_thread::get_id();
        r->filQt = QThread::currentThread();
        r->termineAuRappel = termine;
        r->erreurAuRappel = erreur;
        r->condition.notify_all();
    };
}

inline RequeteInternet Requete(QString const &url, int delaiMs = 15000)
{
    RequeteInternet r;
    r.MetsUrl(UniChaine(url));
    r.MetsTimeout(std::chrono::milliseconds(delaiMs));
    return r;
}

// A caller's operation queue whose blocks all run on one thread of its own, so
// that a test sees where a callback ran.
class FileSurFil : public nbk::FileOperations {
public:
    FileSurFil()
        : monFil([this] {
              std::unique_lock l(monVerrou);
              for (;;) {
                  maCondition.wait(l, [this] { return monArret || !mesBlocs.empty(); });
                  if (mesBlocs.empty())
                      return;
                  Bloc b = std::move(mesBlocs.front());
                  mesBlocs.pop_front();
                  l.unlock();
                  b();
                  l.lock();
              }
          })
    {
    }
    ~FileSurFil() override
    {
        {
            std::lock_guard l(monVerrou);
            monArret = true;
        }
        maCondition.notify_all();
        monFil.join();
    }
    // Notified under the lock: the queue may be destroyed as soon as the block is
    // seen.
    void LanceBlocOperation(Bloc bloc) override
    {
        std::lock_guard l(monVerrou);
        mesBlocs.push_back(std::move(bloc));
        maCondition.notify_all();
    }
    std::thread::id Fil() const { return monFil.get_id(); }
    // Returns once every block queued before has run.
    void Vide()
    {
        std::promise<void> fait;
        LanceBlocOperation([&fait] { fait.set_value(); });
        fait.get_future().wait();
    }

private:
    std::mutex monVerrou;
    std::condition_variable maCondition;
    std::deque<Bloc> mesBlocs;
    bool monArret = false;
    std::thread monFil;
};

// A client started for one test, with no proxy and an HSTS folder of its own, and
// stopped after it.
class ClientDemarre : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReglagesInternet::Retablis();
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        Demarre(false);
    }
    void TearDown() override
    {
        ConnexionInternetQt::NettoieFermeture();
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ReglagesInternet::Retablis();
    }
    void Demarre(bool verifieRedirection)
    {
        ConnexionInternetQt::Initialise(UniChaine(monDossierHsts.path()), verifieRedirection);
    }
    void Redemarre(bool verifieRedirection)
    {
        ConnexionInternetQt::NettoieFermeture();
        Demarre(verifieRedirection);
    }

    // A GET through a fresh connection, waited for.
    std::shared_ptr<ReponseRequete> Get(RequeteInternet const &requete, UniChaine const &agent = UniChaine())
    {
        auto r = Recepteur::Nouveau();
        ConnexionInternetQt connexion(agent);
        auto reponse = connexion.ExecuteGet(requete, RappelVers(r));
        EXPECT_TRUE(r->Attends()) << QString(requete.DonneUrl()).toStdString();
        return reponse;
    }
    std::shared_ptr<ReponseRequete> Post(RequeteInternet requete, UniChaine const &corps)
    {
        if (requete.DonneTypeContenu().EstVide())
            requete.MetsTypeContenu(u"application/json");
        auto r = Recepteur::Nouveau();
        ConnexionInternetQt connexion;
        auto reponse = connexion.ExecutePost(requete, corps, RappelVers(r));
        EXPECT_TRUE(r->Attends()) << QString(requete.DonneUrl()).toStdString();
        return reponse;
    }

    QTemporaryDir monDossierHsts;
};

} // namespace soutien_http
