#pragma once
// Connection points: handlers connect to an event and are called synchronously, on the
// raising thread, in the order they connected. The token disconnects when destroyed.

#include <functional>
#include <map>
#include <memory>

namespace brindlet {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& o) noexcept : disconnect_(std::move(o.disconnect_)) { o.disconnect_ = nullptr; }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect_ = std::move(o.disconnect_);
      o.disconnect_ = nullptr;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (disconnect_) {
      auto d = std::move(disconnect_);
      disconnect_ = nullptr;
      d();
    }
  }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Connect(Handler h) {
    // Most events are never connected to, so the table is made by the first connection.
    if (!handlers_) handlers_ = std::make_shared<std::map<int, Handler>>();
    int id = next_++;
    (*handlers_)[id] = std::move(h);
    std::weak_ptr<std::map<int, Handler>> weak = handlers_;
    return Connection([weak, id] {
      if (auto m = weak.lock()) m->erase(id);
    });
  }

  // By-reference arguments reach every handler as references, so a handler may answer.
  void Raise(Args... args) const {
    if (!handlers_) return;
    // Copy the handlers first: a handler may connect or disconnect while it runs.
    auto snapshot = *handlers_;
    for (auto& [id, h] : snapshot)
      if (handlers_->count(id)) h(args...);
  }

  bool HasHandlers() const { return handlers_ && !handlers_->empty(); }

 private:
  std::shared_ptr<std::map<int, Handler>> handlers_;
  int next_ = 0;
};

}  // namespace brindlet
