#include "modes/ModemControl.h"

namespace {

ModemControl::BackendFactory& factory()
{
    static ModemControl::BackendFactory f;
    return f;
}

} // namespace

ModemControl::ModemControl()
{
    if (factory())
        setBackend(factory()());
}

ModemControl::~ModemControl() = default;

void ModemControl::setBackendFactory(BackendFactory f) { factory() = std::move(f); }

void ModemControl::setBackend(std::unique_ptr<ModemBackend> backend)
{
    backend_ = std::move(backend);
    if (backend_)
        backend_->attach(this);
}

void ModemControl::SetProperty(int dispId, int index, const QVariant& value)
{
    state_[{dispId, index}] = value;
    if (backend_)
        backend_->write(dispId, index, value);
}

QVariant ModemControl::Property(int dispId, int index) const
{
    if (backend_) {
        const QVariant v = backend_->read(dispId, index);
        if (v.isValid())
            return v;
    }
    switch (dispId) {
    case kNotchCount: return static_cast<int>(notches_.size());
    default: break;
    }
    const auto it = state_.find({dispId, index});
    return it == state_.end() ? QVariant() : it->second;
}

QVariant ModemControl::Call(int dispId, const QVariantList& args)
{
    if (backend_) {
        const QVariant v = backend_->call(dispId, args);
        if (v.isValid())
            return v;
    }
    // Notches have no counterpart in the modem program: the control keeps them.
    if (dispId == kAddNotch && !args.isEmpty()) {
        notches_ << args[0].toInt();
        return 0;
    }
    if (dispId == kDeleteNotch && !args.isEmpty()) {
        const int n = args[0].toInt();
        if (n == -1)
            notches_.clear();
        else if (n >= 0 && n < notches_.size())
            notches_.removeAt(n);
        return 0;
    }
    return {};
}

void ModemControl::setViewData(QList<float> spectrum, QList<float> trace)
{
    spectrum_ = std::move(spectrum);
    trace_ = std::move(trace);
    emit viewData();
}

void ModemControl::tuneFromView(int channel, int hz)
{
    SetProperty(kRxCarrier, channel, hz);
    emit rxCarrierChanged(static_cast<int16_t>(channel), static_cast<int16_t>(hz));
}
