"""Decodes an animated GIF with Pillow, a decoder of its own: writes each frame, composed as a
viewer shows it, as binary PPM files 0.ppm, 1.ppm, ... into a folder, and prints the frame count,
each frame's duration in milliseconds and the loop count as one JSON line.

    decode_gif.py ANIMATION.gif FOLDER
"""
import json
import sys

from PIL import Image

gif, folder = sys.argv[1], sys.argv[2]
image = Image.open(gif)
durations = []
for i in range(image.n_frames):
    image.seek(i)
    durations.append(image.info.get("duration"))
    image.convert("RGB").save(f"{folder}/{i}.ppm")
print(json.dumps({"frames": image.n_frames, "durations": durations, "loop": image.info.get("loop")}))
