/*
 * Queues messages under a mutex and hands them out in sending order. One whose target is not found
 * among the active objects is dropped.
 */
#include "engine/core/Messages.h"

#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct Message {
    std::string object;
    std::string method;
    std::string text;
};
std::mutex queueMutex;
std::vector<Message>& Queue() {
    static std::vector<Message> queue;
    return queue;
}
}  // namespace

void Messages::Send(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(queueMutex);
    Queue().push_back({std::move(objectName), std::move(method), std::move(text)});
}

void Messages::Deliver() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(queueMutex);
        // The lock covers only the swap, so a handler may call Send without deadlock; its message
        // waits for the next Deliver.
        batch.swap(Queue());
    }
    for (const Message& m : batch) {
        GameObject* target = GameObject::Find(m.object);
        if (target == nullptr)
            continue;
        // The size is read anew each round, as a handler may add components.
        for (size_t i = 0; i < target->components().size(); ++i) {
            target->components()[i]->ReceiveMessage(m.method, m.text);
        }
    }
}

void Messages::Clear() {
    std::lock_guard lock(queueMutex);
    Queue().clear();
}

}  // namespace engine
