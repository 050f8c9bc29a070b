# SPDX-License-Identifier: MIT
"""Pictures as plain RGB rows, read from the screen or from the program's BMP files."""

import struct


class Image:
    """An RGB picture: three bytes a pixel, rows top-down, no padding."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError("pixel data does not fit the size")
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def __eq__(self, other):
        return isinstance(other, Image) and (self.width, self.height, self.rgb) == (
            other.width, other.height, other.rgb)

    def __hash__(self):
        return hash((self.width, self.height, self.rgb))

    def __repr__(self):
        return f"Image({self.width}x{self.height})"

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError(f"{width}x{height} at {x},{y} lies outside {self.width}x{self.height}")
        stride = self.width * 3
        rows = (self.rgb[(y + row) * stride + x * 3:(y + row) * stride + (x + width) * 3]
                for row in range(height))
        return Image(width, height, b"".join(rows))

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def distinct_colours(self):
        return {self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3)}

    def differing_pixels(self, other):
        """How many pixels differ from those of a picture of the same size."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("pictures of different sizes")
        return sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] != other.rgb[i:i + 3])


def read_bmp(path):
    """Reads an uncompressed 24- or 32-bit BMP file, the kinds the program's pictures come in."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path} is not a BMP file")
    pixel_offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression != 0:
        raise ValueError(f"{path}: {bits}-bit pictures with compression {compression} are not read here")
    top_down = height < 0
    height = abs(height)
    pixel_bytes = bits // 8
    stride = (width * pixel_bytes + 3) // 4 * 4
    rows = []
    for row in range(height):
        file_row = row if top_down else height - 1 - row
        start = pixel_offset + file_row * stride
        line = data[start:start + width * pixel_bytes]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::pixel_bytes]
        rgb[1::3] = line[1::pixel_bytes]
        rgb[2::3] = line[0::pixel_bytes]
        rows.append(bytes(rgb))
    return Image(width, height, b"".join(rows))
