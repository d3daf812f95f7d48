// The attribution client: an instance for an API key, and connecting it. The key never reaches
// the backend; entries carry at most its last four characters.
#pragma once
#include <string>
#include <utility>

namespace eng {

class AttributionClient {
 public:
  // The client for this key; asking with another key replaces the instance.
  static AttributionClient& GetInstance(const std::string& apiKey);
  void Connect();
  int connectCount() const { return connects_; }

  static void ResetState();  // for Analytics::Reset

 private:
  explicit AttributionClient(std::string apiKey) : apiKey_(std::move(apiKey)) {}
  std::string KeyTail() const;

  std::string apiKey_;
  int connects_ = 0;
};

}  // namespace eng
