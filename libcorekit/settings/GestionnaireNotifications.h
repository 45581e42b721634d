#pragma once

#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

// A receiver of the notification hub. Owned by whoever made it: it must remove
// itself from the hub (SupprimeReceveur with its own address) before it is
// destroyed, since the hub keeps only addresses.
class ReceveurNotifications {
public:
    ReceveurNotifications() = default;
    ReceveurNotifications(ReceveurNotifications const &) = default;
    ReceveurNotifications &operator=(ReceveurNotifications const &) = default;
    virtual ~ReceveurNotifications();

    virtual void RecoisNotification(UniChaine const &sujet) = 0;
};

// The process-wide publish-and-subscribe hub keyed by topic strings (compared
// exactly). Publishing may run on any thread, several at once; registrations and
// removals take the lock exclusively, so a publication never sees a half-changed
// list. A publication copies the topic's receivers under the shared lock and
// calls them after releasing it, in registration order: a receiver may register
// or remove receivers (itself included) from inside RecoisNotification. A
// receiver removed by another thread while a publication is under way may still
// receive that publication.
class GestionnaireNotifications {
public:
    // The default hub, created once (safely from any thread) on the first call.
    static std::shared_ptr<GestionnaireNotifications> Instance();

    GestionnaireNotifications(GestionnaireNotifications const &) = delete;
    GestionnaireNotifications &operator=(GestionnaireNotifications const &) = delete;
    ~GestionnaireNotifications();

    // Appends the receiver to the topic's list unless it is there already; the
    // empty topic is a topic like any other; a null receiver does nothing.
    void AjouteReceveur(ReceveurNotifications *receveur, UniChaine const &sujet);
    // Removes the receiver from one topic, or from every topic.
    void SupprimeReceveur(ReceveurNotifications *receveur, UniChaine const &sujet);
    void SupprimeReceveur(ReceveurNotifications *receveur);
    // Calls every receiver of the topic; the empty topic calls nobody.
    void PublieNotification(UniChaine const &sujet);

private:
    GestionnaireNotifications() = default;

    std::shared_mutex verrou;
    std::map<UniChaine, std::vector<ReceveurNotifications *>> receveurs;
};
