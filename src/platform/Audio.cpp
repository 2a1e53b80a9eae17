// Implemented by the audio layer.
