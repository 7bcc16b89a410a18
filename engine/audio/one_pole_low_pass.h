#pragma once

namespace engine {

// A one-pole low-pass filter, y += a (x - y), with a = 1 - e^(-2 pi fc / fs). It is linear, so
// filtering each music voice with the same cutoff and summing equals filtering their sum:
// the backend filters the music channels one by one and the mixed music stream is filtered.
class OnePoleLowPass {
  public:
    void SetCutoff(float hz, int sampleRate);
    float cutoff() const { return cutoff_; }
    float coefficient() const { return a_; }
    float Process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    void Reset() { y_ = 0; }

  private:
    float cutoff_ = 22000;
    float a_ = 1;
    float y_ = 0;
};

}  // namespace engine
